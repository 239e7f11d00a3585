/*
 * One sequence, Bath, carries the whole scene and ends by destroying its own object. Counted from
 * the player's entry, things are hidden at 0 s, the caption is requested at 1 s and everything is
 * restored at 7 s.
 */
#include "world/Bathroom.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"
#include "world/Seating.h"

void Bathroom::Start() {
    if (!GM) GM = GameManager::Instance;
}

void Bathroom::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Looked up again in case the instance was not there yet at Start. If it is still missing,
    // Bath skips the caption but keeps its timing.
    if (!GM) GM = GameManager::Instance;
    StartSequence(Bath());
}

wf::Sequence Bathroom::Bath() {
    if (ThisParticle) ThisParticle->SetActive(false);
    seating::SetAllActive(ObjectsOnOff, false);
    co_await wf::Wait(kBlinkWait);
    if (GM) GM->EyeBlinkCutScene("Bath Time...", kCaptionTime);
    co_await wf::Wait(kBathWait);
    seating::SetAllActive(ObjectsOnOff, true);
    if (NextParticle) NextParticle->SetActive(true);
    wf::Destroy(&gameObject());
}

void Bathroom::Reflect(wf::TypeBuilder<Bathroom>& t) {
    t.field("GM", &Bathroom::GM)
        .field("ThisParticle", &Bathroom::ThisParticle)
        .field("NextParticle", &Bathroom::NextParticle)
        .field("ObjectsOnOff", &Bathroom::ObjectsOnOff);
}
