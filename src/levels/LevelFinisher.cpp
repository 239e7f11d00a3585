/*
 * Turns the first tagged crossing of a trigger volume into the level's outcome. A player's
 * crossing takes the GUI away at once and leaves the win to a sequence that resumes WinDelay
 * seconds later, while an opponent's fails the level inside the callback itself.
 */
#include "levels/LevelFinisher.h"

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "levels/GameManager.h"

void LevelFinisher::Reflect(wf::TypeBuilder<LevelFinisher>& t) {
    t.field("WinDelay", &LevelFinisher::WinDelay)
        .field("GM", &LevelFinisher::GM)
        .field("CarFinish", &LevelFinisher::CarFinish);
}

void LevelFinisher::Start() {
    // A controller already set on the component is kept; the search only fills an empty reference.
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void LevelFinisher::OnTriggerEnter(wf::Collider& other) {
    const wf::GameObject& crosser = other.gameObject();
    const bool player = crosser.CompareTag("Player");
    const bool opponent = crosser.CompareTag("Opponent");
    // The first to cross decides; everyone after (the player's second collider, the rest of the
    // field) arrives too late to change it.
    if ((!player && !opponent) || crossed_) return;
    crossed_ = true;
    // Volumes hear crossings even while disabled, before they ever started.
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    GameManager* gm = GM.get();
    if (player) {
        if (CarFinish) {
            if (wf::Rigidbody* body = other.attachedRigidbody()) body->drag = 6;
            if (gm && gm->DashboardCanvas) gm->DashboardCanvas->SetEnabled(false);
        }
        if (gm) gm->GuiOff();
        StartSequence(FinishWait());
        return;
    }
    if (!gm) return;
    gm->failLevel();
    gm->EndRace();
}

wf::Sequence LevelFinisher::FinishWait() {
    // The level is still undecided during this wait, so a failLevel from elsewhere stands and the
    // LevelComplete below is then ignored.
    co_await wf::Wait(WinDelay);
    if (GameManager* gm = GM.get()) {
        if (gm->LevelID == 8) {
            if (wf::GameObject* girl = gm->ChosenCharacter())
                if (auto* animator = girl->GetComponentInChildren<wf::Animator>())
                    animator->Play("IdleCheer");
        }
        gm->LevelComplete();
    }
    // Reached only after a player's crossing; after an opponent's the object stays, with crossed_
    // keeping it inert.
    gameObject().engine().Destroy(&gameObject());
}
