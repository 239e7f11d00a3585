/*
 * The entry raises the drag and disables the AI, then Pin waits, makes the body kinematic and
 * destroys this object. stopping_ is set before Pin starts and is not cleared, so further
 * colliders of the same car cannot start a second Pin.
 */
#include "world/Car_AI_Stop.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"

void Car_AI_Stop::OnTriggerEnter(wf::Collider& other) {
    if (stopping_ || !Car) return;
    // The car's colliders may sit on its body's children.
    wf::GameObject& hit = other.gameObject();
    if (&hit != Car.get() && !hit.IsChildOf(*Car)) return;
    stopping_ = true;
    if (auto* body = Car->GetComponent<wf::Rigidbody>()) body->drag = kStopDrag;
    if (AI) AI->SetEnabled(false);
    StartSequence(Pin());
}

wf::Sequence Car_AI_Stop::Pin() {
    co_await wf::Wait(kPinDelay);
    // Tested again because a second has passed since the entry check.
    if (Car) {
        if (auto* body = Car->GetComponent<wf::Rigidbody>()) body->isKinematic = true;
    }
    wf::Destroy(&gameObject());
}

void Car_AI_Stop::Reflect(wf::TypeBuilder<Car_AI_Stop>& t) {
    t.field("Car", &Car_AI_Stop::Car).field("AI", &Car_AI_Stop::AI);
}
