/*
 * Faces the target, then steps sideways; re-aiming every frame bends those straight steps into an
 * orbit.
 */
#include "player/LookMe.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

void LookMe::Reflect(wf::TypeBuilder<LookMe>& t) {
    t.field("Target", &LookMe::Target);
}

void LookMe::Update() {
    if (Target) transform().LookAt(Target->transform().position());
    transform().Translate(wf::vec3(kSideSpeed * wf::Time::deltaTime(), 0, 0));
}
