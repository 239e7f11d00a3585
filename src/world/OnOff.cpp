/*
 * Flips one object's own active flag per call; without an object nothing happens.
 */
#include "world/OnOff.h"

#include "engine/GameObject.h"

void OnOff::KroOnOff() {
    if (ObjectUsed) ObjectUsed->SetActive(!ObjectUsed->activeSelf());
}

void OnOff::Reflect(wf::TypeBuilder<OnOff>& t) {
    t.field("ObjectUsed", &OnOff::ObjectUsed).op("KroOnOff", &OnOff::KroOnOff);
}
