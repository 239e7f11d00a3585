/*
 * The entry asks GameManager for the fade and schedules Delay by name, which switches both lists
 * and then destroys this object. Without a GameManager only the fade is skipped; the scenery still
 * changes.
 */
#include "world/ChangePosition.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"
#include "world/Seating.h"

void ChangePosition::Start() {
    if (!GM) GM = GameManager::Instance;
}

void ChangePosition::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // A second chance to find the instance if it was not there yet at Start.
    if (!GM) GM = GameManager::Instance;
    if (GM) GM->ImageFade();
    Invoke("Delay", kDelay);
}

void ChangePosition::Delay() {
    // Enable goes first, so an object in both lists ends up off.
    Enable();
    Disable();
    wf::Destroy(&gameObject());
}

void ChangePosition::Enable() {
    seating::SetAllActive(Enables, true);
}

void ChangePosition::Disable() {
    seating::SetAllActive(Disables, false);
}

void ChangePosition::Reflect(wf::TypeBuilder<ChangePosition>& t) {
    t.field("GM", &ChangePosition::GM)
        .field("Enables", &ChangePosition::Enables)
        .field("Disables", &ChangePosition::Disables)
        .op("Delay", &ChangePosition::Delay)
        .op("Enable", &ChangePosition::Enable)
        .op("Disable", &ChangePosition::Disable);
}
