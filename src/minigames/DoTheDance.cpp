/*
 * Walks through the dance with count as the index of both the clip and the button on offer.
 * FirstMove shows the first button; a press runs Dance, which has everyone perform, hides the
 * button and starts NextMove, which advances count and shows the following one. The flag dancing_
 * is closed by Dance and opened by NextMove, so count cannot change under a move in progress.
 */
#include "minigames/DoTheDance.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"
#include "wardrobe/InAppPurchase.h"

void DoTheDance::Reflect(wf::TypeBuilder<DoTheDance>& t) {
    t.field("GM", &DoTheDance::GM)
        .field("Anims", &DoTheDance::Anims)
        .field("DanceButtons", &DoTheDance::DanceButtons)
        .field("OtherPlayers", &DoTheDance::OtherPlayers)
        .field("Player", &DoTheDance::Player)
        .field("LookPoint", &DoTheDance::LookPoint)
        .field("count", &DoTheDance::count)
        .op("Dance", &DoTheDance::Dance);
}

void DoTheDance::Start() {
    StartSequence(FirstMove());
}

wf::Sequence DoTheDance::FirstMove() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    co_await wf::Wait(kFirstMoveSeconds);
    ShowButton(count, true);
}

void DoTheDance::ShowButton(int move, bool on) {
    if (move < 0 || move >= static_cast<int>(DanceButtons.size())) return;
    if (const auto& button = DanceButtons[static_cast<size_t>(move)]) button->SetActive(on);
}

void DoTheDance::Perform(wf::GameObject* dancer, bool girl) {
    if (!dancer) return;
    auto* animator = dancer->GetComponentInChildren<wf::Animator>();
    if (animator) {
        if (girl) animator->speed = 1;
        // With no clip for this move the dancer keeps its current state but is still turned to the
        // point.
        if (count >= 0 && count < static_cast<int>(Anims.size()) &&
            Anims[static_cast<size_t>(count)])
            animator->Play(Anims[static_cast<size_t>(count)]->name);
    }
    if (LookPoint) {
        // Turned about the vertical only: a dancer stays upright whatever the point's height.
        wf::vec3 at = LookPoint->transform().position();
        at.y = dancer->transform().position().y;
        // A dancer standing on the point has no direction to face, so its rotation is left alone.
        if (glm::length(at - dancer->transform().position()) > 1e-4f)
            dancer->transform().LookAt(at);
    }
    if (animator) animator->applyRootMotion = true;
}

void DoTheDance::Dance() {
    if (dancing_) return;
    dancing_ = true;
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    if (GM) GM->CharacterControlsOff();
    const int id = InAppPurchase::ID;
    if (id >= 0 && id < static_cast<int>(Player.size()))
        Perform(Player[static_cast<size_t>(id)].get(), true);
    for (const auto& dancer : OtherPlayers) Perform(dancer.get(), false);
    // Here count still names the pressed button, because NextMove raises it only after its wait.
    ShowButton(count, false);
    StartSequence(NextMove());
}

wf::Sequence DoTheDance::NextMove() {
    co_await wf::Wait(kMoveSeconds);
    // After the last move nothing more is offered, and nothing more can be danced.
    if (count < kMoves - 1) {
        dancing_ = false;
        // Reached with count 0 to 3, giving 1 to 4; with count 4, the fifth move, the other branch
        // wins the level.
        ++count;
        ShowButton(count, true);
    } else if (GM) {
        GM->LevelComplete();
    }
}
