/*
 * Looks cameras up afresh on each call, so changes to enabled, tag or depth show at the next one.
 * main searches the current engine, AllEnabled the one passed in.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/Engine.h"

namespace wf {

Camera* Camera::main() {
    for (Camera* c : Engine::Current().FindObjectsOfType<Camera>())
        if (c->enabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllEnabled(const Engine& engine) {
    std::vector<Camera*> out = engine.FindObjectsOfType<Camera>();
    std::erase_if(out, [](const Camera* c) { return !c->enabled(); });
    // Lowest depth comes first, and equal depths keep the engine's order: depths 1, 0, 0 become 0,
    // 0, 1.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.field("depth", &Camera::depth)
        .field("rect", &Camera::rect)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("clearColor", &Camera::clearColor);
}

}  // namespace wf
