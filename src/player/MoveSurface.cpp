/*
 * Adds a small rotation each frame, sized by frame time; multiplying on the right applies it in
 * the object's own frame.
 */
#include "player/MoveSurface.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

void MoveSurface::Reflect(wf::TypeBuilder<MoveSurface>&) {}

void MoveSurface::Update() {
    wf::Transform& t = transform();
    const float step = glm::radians(kDegreesPerSecond * gameObject().engine().time().deltaTime);
    t.SetRotation(t.rotation() * glm::angleAxis(step, wf::vec3(0, 1, 0)));
}
