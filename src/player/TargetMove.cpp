/*
 * Moves the object by the net of its paired speeds on each frame.
 */
#include "player/TargetMove.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

void TargetMove::Reflect(wf::TypeBuilder<TargetMove>& t) {
    t.field("forwardSpeed", &TargetMove::forwardSpeed)
        .field("backSpeed", &TargetMove::backSpeed)
        .field("rightSpeed", &TargetMove::rightSpeed)
        .field("leftSpeed", &TargetMove::leftSpeed)
        .field("upSpeed", &TargetMove::upSpeed)
        .field("downSpeed", &TargetMove::downSpeed);
}

void TargetMove::Update() {
    // Opposite speeds cancel: forward 3 and back 1 leave 2 along z, which is 1 metre after half a
    // second.
    const wf::vec3 velocity(rightSpeed - leftSpeed, upSpeed - downSpeed, forwardSpeed - backSpeed);
    transform().Translate(velocity * wf::Time::deltaTime());
}
