/*
 * Each update runs six independent drifts, one per direction, and only then turns the camera to
 * its target, so the aim accounts for the movement just made. The speed fields double as running
 * state: they are worn down in place until they reach 0, and a shot cannot drift again until
 * something sets them anew. Opposite directions may be on together, in which case their movements
 * partly cancel.
 */
#include "player/CameraMovement.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"

void CameraMovement::Reflect(wf::TypeBuilder<CameraMovement>& t) {
    t.field("Target", &CameraMovement::Target)
        .field("CarTarget", &CameraMovement::CarTarget)
        .field("right", &CameraMovement::right)
        .field("rightValue", &CameraMovement::rightValue)
        .field("left", &CameraMovement::left)
        .field("leftValue", &CameraMovement::leftValue)
        .field("up", &CameraMovement::up)
        .field("upValue", &CameraMovement::upValue)
        .field("down", &CameraMovement::down)
        .field("DownValue", &CameraMovement::DownValue)
        .field("forward", &CameraMovement::forward)
        .field("forwardValue", &CameraMovement::forwardValue)
        .field("back", &CameraMovement::back)
        .field("backValue", &CameraMovement::backValue)
        .field("GM", &CameraMovement::GM)
        .field("SceneTime", &CameraMovement::SceneTime);
}

void CameraMovement::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void CameraMovement::Update() {
    const float dt = wf::Time::deltaTime();
    wf::Transform& t = transform();
    // Takes the speed by reference so that the decay lands in the field itself. A direction that
    // is switched off keeps its speed unspent.
    auto drift = [&](bool on, float& speed, const wf::vec3& axis, float decay) {
        // A speed at or below 0 is spent: it never drifts the camera, not even backwards.
        if (!on || speed <= 0) return;
        t.Translate(axis * speed * dt);
        // Clamped so the last step ends at exactly 0. Starting at 2 m/s, right stops after 2 s and
        // about 2 m, while left, losing 0.5 m/s each second, needs 4 s and covers about 4 m.
        speed = std::max(speed - decay * dt, 0.0f);
    };
    drift(right, rightValue, {1, 0, 0}, 1.0f);
    drift(left, leftValue, {-1, 0, 0}, 0.5f);
    drift(up, upValue, {0, 1, 0}, 0.5f);
    drift(down, DownValue, {0, -1, 0}, 0.5f);
    drift(forward, forwardValue, {0, 0, 1}, 0.5f);
    drift(back, backValue, {0, 0, -1}, 0.5f);
    if (Target) t.LookAt(Target->transform().position());
}
