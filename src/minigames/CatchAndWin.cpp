/*
 * Handles the catching of one runner: the first touch by the player stops it, raises the Counter
 * shared by all runners and removes this object a second later. The catch that brings Counter to
 * kToCatch completes the level.
 */
#include "minigames/CatchAndWin.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/NavMeshAgent.h"
#include "engine/Text.h"
#include "levels/GameManager.h"
#include "world/NavMeshTest.h"

int CatchAndWin::Counter = 0;

void CatchAndWin::Reflect(wf::TypeBuilder<CatchAndWin>& t) {
    t.field("MyPlayer", &CatchAndWin::MyPlayer)
        .field("GM", &CatchAndWin::GM)
        .field("Notification", &CatchAndWin::Notification)
        .field("Count", &CatchAndWin::Count)
        .field("anim", &CatchAndWin::anim);
    t.staticField("Counter", &CatchAndWin::Counter);
    wf::TypeRegistry::AddStaticReset([] { Counter = 0; });
}

void CatchAndWin::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    // Each runner's start clears the shared count, so all of them have to start before the first
    // catch.
    Counter = 0;
}

void CatchAndWin::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // The volume stays for the second of the notice: leaving and touching again within it must
    // not count the runner twice.
    if (caught_) return;
    caught_ = true;
    for (auto* volume : gameObject().GetComponents<wf::Collider>()) volume->SetEnabled(false);
    if (!GM) GM = wf::FindObjectOfType<GameManager>();

    if (MyPlayer) {
        if (auto* animator = MyPlayer->GetComponentInChildren<wf::Animator>(true)) {
            animator->SetBool("run", false);
            if (anim) animator->Play(anim->name);
        }
        // Agent and walker are switched off so that the runner stays where it was caught.
        if (auto* agent = MyPlayer->GetComponent<wf::NavMeshAgent>()) agent->SetEnabled(false);
        if (auto* walker = MyPlayer->GetComponent<NavMeshTest>()) walker->SetEnabled(false);
    }
    if (Notification) Notification->gameObject().SetActive(true);
    StartSequence(HideNotice());

    ++Counter;
    if (Count) Count->text = std::to_string(Counter);
    // An exact match, so further catches beyond kToCatch do not complete the level again.
    if (Counter == kToCatch && GM) GM->LevelComplete();
}

wf::Sequence CatchAndWin::HideNotice() {
    co_await wf::Wait(1);
    if (Notification) Notification->gameObject().SetActive(false);
    // Comes last because the sequence belongs to this object; destroying it earlier could leave
    // the notice on screen.
    wf::Destroy(&gameObject());
}
