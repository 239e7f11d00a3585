// The exam's cheating game. The girl sits at her desk; the cheat control starts and stops her
// copying from the neighbour's paper. While she copies, the meter fills (14 s of copying in all,
// however often she is interrupted) and the cheat marker is up for the teacher's view to touch.
// A full meter wins the level. A catch stops her and blocks the control until the teacher lets
// her sit again; the meter keeps what it had.
//
// Scene data: Player (the girls, by InAppPurchase::ID), CheatCamera (camera rig whose animator
// bool "cheat" looks at the paper), CatchPlyerTag (the marker, tagged "Player"), fil (meter
// image), CheatText (dashes that grow while she copies), btn (the cheat control: a Button and an
// Animator for its attention animation).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Image;
class Text;
}  // namespace wf
class GameManager;

class CheatingInPaper : public wf::Behaviour {
public:
    // Seconds of copying that fill the meter.
    static constexpr float kFillSeconds = 14;
    static constexpr float kDashEvery = 0.1f;

    std::vector<wf::Ref<wf::GameObject>> Player;
    wf::Ref<wf::GameObject> CheatCamera;
    wf::Ref<wf::GameObject> CatchPlyerTag;
    bool ff = false;  // she is copying
    wf::Ref<wf::Image> fil;
    wf::Ref<GameManager> GM;
    wf::Ref<wf::Text> CheatText;
    wf::Ref<wf::GameObject> btn;

    void Start() override;
    void Update() override;

    void GoAndCheat();
    void ComeBackOnSeat();
    // Caught: she stops, and the control is blocked until SitAgain.
    void CaughtandService();
    void SitAgain();

    // The girl playing, or null.
    wf::GameObject* Girl() const;

    static void Reflect(wf::TypeBuilder<CheatingInPaper>& t);

private:
    void SetCheat(bool on);
    void SetControl(bool usable);
    wf::Sequence Dashes();
};
