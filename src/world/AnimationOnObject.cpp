/*
 * Drives one animator bool and up to four object lists from a single routine, Fire. Start and the
 * trigger callback both lead there, and differ only in whether the walker may be stopped. Fire
 * sets the bool and switches the first two lists at once, then leaves the late pair to a sequence
 * that waits on its own. The four list operations are also exposed by name, so they can run
 * without a firing.
 */
#include "world/AnimationOnObject.h"

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "world/Seating.h"

void AnimationOnObject::Start() {
    // Both references are needed: without PlayerPosition the animator's object is neither
    // activated nor moved here.
    if (PlayerPosition && Obj) {
        wf::GameObject& placed = Obj->gameObject();
        placed.SetActive(true);
        seating::PlaceAt(placed, *PlayerPosition);
    }
    // Passes false, so NavOff has no effect on the firing at start.
    if (atStart) Fire(false);
}

void AnimationOnObject::OnTriggerEnter(wf::Collider& other) {
    if (other.gameObject().CompareTag(PlayerTag)) Fire(NavOff);
}

void AnimationOnObject::Fire(bool stopWalker) {
    // The bool gets the same value on every firing, so repeated entries never toggle it.
    if (Obj) Obj->SetBool(AnimName, type);
    if (stopWalker && Obj) seating::StopWalker(Obj->gameObject());
    Enables();
    // Runs after Enables, so an object in both lists ends up inactive.
    Disables();
    // Sequences are not merged: with LateTime 3, entries at seconds 0 and 1 switch the late lists
    // at about seconds 3 and 4.
    if (LateTime > 0) StartSequence(LateSwitch());
}

wf::Sequence AnimationOnObject::LateSwitch() {
    co_await wf::Wait(LateTime);
    LateEnables();
    LateDisables();
}

void AnimationOnObject::Enables() {
    seating::SetAllActive(EnableObjects, true);
}
void AnimationOnObject::Disables() {
    seating::SetAllActive(DisableObjects, false);
}
void AnimationOnObject::LateEnables() {
    seating::SetAllActive(LateEnableObjects, true);
}
void AnimationOnObject::LateDisables() {
    seating::SetAllActive(LateDisableObjects, false);
}

void AnimationOnObject::Reflect(wf::TypeBuilder<AnimationOnObject>& t) {
    t.field("Obj", &AnimationOnObject::Obj)
        .field("PlayerTag", &AnimationOnObject::PlayerTag)
        .field("AnimName", &AnimationOnObject::AnimName)
        .field("type", &AnimationOnObject::type)
        .field("atStart", &AnimationOnObject::atStart)
        .field("NavOff", &AnimationOnObject::NavOff)
        .field("PlayerPosition", &AnimationOnObject::PlayerPosition)
        .field("EnableObjects", &AnimationOnObject::EnableObjects)
        .field("DisableObjects", &AnimationOnObject::DisableObjects)
        .field("LateEnableObjects", &AnimationOnObject::LateEnableObjects)
        .field("LateDisableObjects", &AnimationOnObject::LateDisableObjects)
        .field("LateTime", &AnimationOnObject::LateTime)
        .op("Enables", &AnimationOnObject::Enables)
        .op("Disables", &AnimationOnObject::Disables)
        .op("LateEnables", &AnimationOnObject::LateEnables)
        .op("LateDisables", &AnimationOnObject::LateDisables);
}
