// The daily gift of the main menu: once per calendar day a coin gift from a cycle of seven growing
// amounts. Each collection moves on to the next gift; missed days cost nothing; after the last
// the cycle starts again. Shortly after it starts it checks whether a gift is due and, if so,
// covers the menu with the reward panel, where only the due day's button can be pressed.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class Button;
class Image;
class Text;
struct AudioClip;
}  // namespace wf

class DailyReward : public wf::Behaviour {
public:
    float _WaitBeforeActivating = 0;  // seconds between the start and the check
    int _Today = 0;                   // day of the year, taken at the check
    int _NextDay = 0;                 // the stored "NextDay", taken at the check
    wf::Ref<wf::Image> RewardsPanel;  // holds the day buttons
    wf::Ref<wf::Image> BlackPanel;    // dark cover behind the panels
    wf::Ref<wf::GameObject> MainMenuPanel;
    wf::Ref<wf::Image> RewardCollectedPanel;
    std::vector<wf::Ref<wf::Button>> dayRewardButton;  // in cycle order
    wf::Ref<wf::Text> CoinsText;
    const wf::AudioClip* ButonClick = nullptr;  // played through this object's AudioSource

    // Pays gift `dayToGet` and moves the cycle on; the due day's button calls it.
    void CollectReward(int dayToGet);
    // Closes the collected panel and brings the menu back.
    void okayButton();
    void ButtonClickSound();

    // Whether a gift is due on day of the year `today` when the stored "NextDay" is `nextDay`.
    static bool GiftDue(int today, int nextDay);

    void Start() override;

    static void Reflect(wf::TypeBuilder<DailyReward>& t);

private:
    wf::Sequence Check();
    void Offer(int day);
};
