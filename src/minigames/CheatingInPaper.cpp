/*
 * Ties the girl, the camera, the marker and the meter to one flag, ff, which SetCheat switches
 * together with the animators. Update reads the flag to fill the meter and Dashes reads it to know
 * when to stop. CaughtandService and SitAgain bracket a scolding: the first ends the copying and
 * locks the control, the second only unlocks it.
 */
#include "minigames/CheatingInPaper.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "levels/GameManager.h"
#include "player/PlayerAnimationC.h"
#include "player/PlayerInputControllerC.h"
#include "player/PlayerMove.h"
#include "wardrobe/InAppPurchase.h"

namespace {

// The animator usually sits on the model below the object.
wf::Animator* AnimatorOf(wf::GameObject* object) {
    return object ? object->GetComponentInChildren<wf::Animator>(true) : nullptr;
}

}  // namespace

void CheatingInPaper::Reflect(wf::TypeBuilder<CheatingInPaper>& t) {
    t.field("Player", &CheatingInPaper::Player)
        .field("CheatCamera", &CheatingInPaper::CheatCamera)
        .field("CatchPlyerTag", &CheatingInPaper::CatchPlyerTag)
        .field("ff", &CheatingInPaper::ff)
        .field("fil", &CheatingInPaper::fil)
        .field("GM", &CheatingInPaper::GM)
        .field("CheatText", &CheatingInPaper::CheatText)
        .field("btn", &CheatingInPaper::btn);
    t.op("GoAndCheat", &CheatingInPaper::GoAndCheat)
        .op("ComeBackOnSeat", &CheatingInPaper::ComeBackOnSeat)
        .op("CaughtandService", &CheatingInPaper::CaughtandService)
        .op("SitAgain", &CheatingInPaper::SitAgain);
}

// The ID is checked against the list on both sides, so an ID with no entry gives null, as an empty
// entry does; callers must test the result.
wf::GameObject* CheatingInPaper::Girl() const {
    const int id = InAppPurchase::ID;
    if (id < 0 || id >= static_cast<int>(Player.size())) return nullptr;
    return Player[static_cast<size_t>(id)].get();
}

void CheatingInPaper::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    wf::GameObject* girl = Girl();
    if (!girl) return;
    if (wf::Animator* animator = AnimatorOf(girl)) animator->Play("Sit");
    // She stays seated: nothing may walk her off the chair.
    if (auto* input = girl->GetComponent<PlayerInputControllerC>()) input->SetEnabled(false);
    if (auto* move = girl->GetComponent<PlayerMove>()) move->SetEnabled(false);
    if (auto* animation = girl->GetComponent<PlayerAnimationC>()) animation->SetEnabled(false);
}

void CheatingInPaper::SetCheat(bool on) {
    ff = on;
    if (wf::Animator* animator = AnimatorOf(Girl())) animator->SetBool("cheat", on);
    if (wf::Animator* camera = AnimatorOf(CheatCamera.get())) camera->SetBool("cheat", on);
    if (CatchPlyerTag) CatchPlyerTag->SetActive(on);
}

void CheatingInPaper::GoAndCheat() {
    // Must come before Dashes starts, since that loop runs on only while ff is set.
    SetCheat(true);
    if (CheatText) CheatText->text.clear();
    StartSequence(Dashes());
}

// A loop still waiting from an earlier cheat goes on too while she copies, adding its dashes.
wf::Sequence CheatingInPaper::Dashes() {
    // The first dash is added before ff is looked at; after that the flag is read once per 0.1 s,
    // so up to a tenth of a second can pass before the loop ends.
    do {
        if (CheatText) CheatText->text += "-";
        co_await wf::Wait(kDashEvery);
    } while (ff);
}

void CheatingInPaper::ComeBackOnSeat() {
    SetCheat(false);
}

void CheatingInPaper::Update() {
    if (!fil) return;
    if (ff)
        fil->fillAmount = std::min(1.0f, fil->fillAmount + wf::Time::deltaTime() / kFillSeconds);
    if (fil->fillAmount >= 1) {
        if (GM) GM->LevelComplete();
        // Left at 1, the meter would win the level again on the first Update after the object is
        // switched on once more.
        fil->fillAmount = 0;
        gameObject().SetActive(false);
    }
}

void CheatingInPaper::SetControl(bool usable) {
    if (!btn) return;
    // The button and its animator change together, so a blocked control neither takes presses nor
    // plays its attention animation.
    if (auto* button = btn->GetComponent<wf::Button>()) button->interactable = usable;
    if (auto* animator = btn->GetComponent<wf::Animator>()) animator->SetEnabled(usable);
}

void CheatingInPaper::CaughtandService() {
    ComeBackOnSeat();
    SetControl(false);
}

void CheatingInPaper::SitAgain() {
    // Copying does not resume by itself: ff stays false until GoAndCheat runs again.
    SetControl(true);
}
