/*
 * Places the map camera above the target and switches it on or off in LateUpdate, from the state
 * that Follow and Show leave behind. Following null therefore turns the camera off at the next
 * LateUpdate, and visible then reports false.
 */
#include "platform/minimap/MapController.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

void MapController::Reflect(wf::TypeBuilder<MapController>& t) {
    t.field("target", &MapController::target)
        .field("mapCamera", &MapController::mapCamera)
        .field("height", &MapController::height)
        .op("Follow", &MapController::Follow)
        .op("Show", &MapController::Show);
}

MapController* MapController::Of(wf::GameObject* map) {
    return map ? map->GetComponentInChildren<MapController>(true) : nullptr;
}

void MapController::Follow(wf::GameObject* object) {
    target = object;
}

void MapController::Show(bool on) {
    show_ = on;
    if (auto* animator = GetComponent<wf::Animator>()) animator->SetBool(kShowParameter, on);
}

bool MapController::shown() const {
    // An animator with a controller has the last word, so its parameter may differ from the last
    // Show; without a controller the map's own flag counts.
    if (const auto* animator = GetComponent<wf::Animator>(); animator && animator->controller)
        return animator->GetBool(kShowParameter);
    return show_;
}

bool MapController::visible() const {
    return isActiveAndEnabled() && shown() && mapCamera && mapCamera->isActiveAndEnabled();
}

void MapController::LateUpdate() {
    if (!mapCamera) return;
    mapCamera->SetEnabled(shown() && target);
    if (!target) return;
    // North up: looking straight down with the camera's top towards +z.
    const wf::vec3 over = target->transform().position() + wf::vec3(0, height, 0);
    // Done even while the map is hidden. A target at (10, 2, 5) with height 60 puts the camera at
    // (10, 62, 5).
    mapCamera->transform().SetPositionAndRotation(over, wf::EulerToQuat(wf::vec3(90, 0, 0)));
}
