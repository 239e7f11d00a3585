/*
 * Drives the shutter's animator from the trigger callbacks: stay calls by the player keep writing
 * the same true, and her exit writes false. Without a Shutter nothing happens.
 */
#include "world/ShutterTrigger.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "world/Seating.h"

void ShutterTrigger::OnTriggerStay(wf::Collider& other) {
    if (other.gameObject().CompareTag("Player")) SetUp(true);
}

void ShutterTrigger::OnTriggerExit(wf::Collider& other) {
    if (other.gameObject().CompareTag("Player")) SetUp(false);
}

void ShutterTrigger::SetUp(bool up) {
    if (Shutter) seating::SetBool(*Shutter, "up", up);
}

void ShutterTrigger::Reflect(wf::TypeBuilder<ShutterTrigger>& t) {
    t.field("Shutter", &ShutterTrigger::Shutter);
}
