// The main menu: Play leads to the character screen, a rewarded video pays 1000 coins, the back
// key opens the exit panel, and store links, the privacy page and the settings panel hang off it.
// The daily gift that covers the menu when due is its own component.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class Button;
class Camera;
class Canvas;
class GameObject;
class Image;
class Text;
struct AudioClip;
}  // namespace wf

class DailyReward;

class MainMenu : public wf::Behaviour {
public:
    static constexpr const char* kRewardText = "Congratulation! you have won 1000 Coins";
    static constexpr int kVideoCoins = 1000;

    wf::Ref<wf::Canvas> MainCanvas;
    wf::Ref<wf::Image> MainMenuPanel;  // the menu buttons
    wf::Ref<wf::Image> ExitPanel;
    wf::Ref<wf::Image> SettingPanel;  // carries Setting_managment
    wf::Ref<wf::GameObject> fader;
    wf::Ref<wf::Camera> MainCamera;
    const wf::AudioClip* clicksound = nullptr;  // played through this object's AudioSource
    wf::Ref<wf::Button> Play;
    wf::Ref<DailyReward> dailyReward;
    wf::Ref<wf::Image> VideoNotAvailable;
    wf::Ref<wf::Image> GetReward;
    wf::Ref<wf::Text> RewardText;

    // Behind the wait panel, then the character screen.
    void PlayLevel();
    void SettingOpen();
    void SettingClose();
    void ShowExitCanvas();
    void NOExit();
    void YesExit();
    // Erases the whole settings store.
    void Reset();
    // The 1000-coin offer.
    void AfterWatchVideo();
    void Hide(wf::GameObject* target);
    // Closes a popup in front of the daily gift and brings the menu back unless a gift is due.
    void Crose(wf::GameObject* target);
    void More();
    void RateUs();
    void ReadPrivacyPolicy();

    void Start() override;
    void Update() override;

    static void Reflect(wf::TypeBuilder<MainMenu>& t);

private:
    void ClickSound();
};
