/*
 * Turns its own object towards Target, then moves it along its fresh right and up axes, so that
 * each sideways step bends into a circle round the target.
 */
#include "story/CutScene1.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

void CutScene1::Reflect(wf::TypeBuilder<CutScene1>& t) {
    t.field("Target", &CutScene1::Target).field("val", &CutScene1::val);
}

void CutScene1::Update() {
    wf::Transform& camera = transform();
    if (Target) camera.LookAt(Target->transform().position());
    const float dt = wf::Time::deltaTime();
    camera.SetPosition(camera.position() + camera.right() * (kSideSpeed * dt) +
                       camera.up() * (val * dt));
    val -= kRiseFall * dt;
}
