/*
 * Turns the player's entry into a blink and a timed follow-up. OnTriggerEnter does the immediate
 * part through the level manager, and AfterBlink does the rest by fixed waits, not by asking
 * whether the blink is over.
 */
#include "story/UseEyeCut.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"

void UseEyeCut::Reflect(wf::TypeBuilder<UseEyeCut>& t) {
    t.field("GM", &UseEyeCut::GM)
        .field("EnableObjects", &UseEyeCut::EnableObjects)
        .field("DisableObjects", &UseEyeCut::DisableObjects)
        .field("Statement", &UseEyeCut::Statement)
        .field("Time", &UseEyeCut::Time);
}

void UseEyeCut::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void UseEyeCut::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Covers a manager that did not exist yet when Start looked. If there is still none, the
    // scenery switches all the same.
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    if (GM) {
        if (GM->Controls) GM->Controls->SetActive(false);
        GM->EyeBlinkCutScene(Statement, Time);
    }
    StartSequence(AfterBlink());
}

wf::Sequence UseEyeCut::AfterBlink() {
    // The lids need about 1.7 s to close (1 / 0.6), so at 2 s the scenery changes behind them.
    co_await wf::Wait(2);
    for (auto& o : EnableObjects)
        if (o) o->SetActive(true);
    for (auto& o : DisableObjects)
        if (o) o->SetActive(false);
    co_await wf::Wait(10);
    if (GM && GM->LevelID != kBlinkOnlyLevel) GM->LevelComplete();
}
