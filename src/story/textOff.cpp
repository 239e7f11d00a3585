/*
 * Schedules TurnOff by name from Start, so that string has to match the op registered in Reflect.
 */
#include "story/textOff.h"

#include "engine/GameObject.h"

void textOff::Reflect(wf::TypeBuilder<textOff>& t) {
    t.field("OffTime", &textOff::OffTime).op("TurnOff", &textOff::TurnOff);
}

void textOff::Start() {
    Invoke("TurnOff", static_cast<float>(OffTime));
}

void textOff::TurnOff() {
    gameObject().SetActive(false);
}
