/*
 * Start removes the GUI and joystick, plays the checker's clip and starts Check, which reveals
 * Card and then counts in list order, switches its own object off and reports the level complete.
 */
#include "world/Id_Card_Check.h"

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"

void Id_Card_Check::Reflect(wf::TypeBuilder<Id_Card_Check>& t) {
    t.field("counts", &Id_Card_Check::counts)
        .field("timeBetween", &Id_Card_Check::timeBetween)
        .field("MamAnimator", &Id_Card_Check::MamAnimator)
        .field("Card", &Id_Card_Check::Card)
        .field("anim", &Id_Card_Check::anim);
}

void Id_Card_Check::Start() {
    if (GameManager* gm = GameManager::Instance) {
        gm->GuiOff();
        if (gm->Joystick) gm->Joystick->SetActive(false);
    }
    if (MamAnimator && anim) MamAnimator->Play(anim->name);
    StartSequence(Check());
}

wf::Sequence Id_Card_Check::Check() {
    co_await wf::Wait(kCardSeconds);
    if (Card) Card->SetActive(true);
    // The wait follows every entry, even an empty one or the last. Three marks at 1 s each, after
    // the 1 s before the card, finish at 4 s.
    for (const auto& mark : counts) {
        if (mark) mark->SetActive(true);
        co_await wf::Wait(timeBetween);
    }
    gameObject().SetActive(false);
    // Looked up afresh rather than held across the waits. No wait stands between switching off and
    // this call, so both happen in one go.
    if (GameManager* gm = GameManager::Instance) gm->LevelComplete();
}
