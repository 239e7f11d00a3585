#include "player/RPGCamera.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Rigidbody.h"
#include "engine/SettingsStore.h"
#include "levels/GameManager.h"
#include "progress/StoredKeys.h"

void RPGCamera::Reflect(wf::TypeBuilder<RPGCamera>& t) {
    t.field("target", &RPGCamera::target)
        .field("targetHeight", &RPGCamera::targetHeight)
        .field("targetSide", &RPGCamera::targetSide)
        .field("distance", &RPGCamera::distance)
        .field("maxDistance", &RPGCamera::maxDistance)
        .field("minDistance", &RPGCamera::minDistance)
        .field("xSpeed", &RPGCamera::xSpeed)
        .field("ySpeed", &RPGCamera::ySpeed)
        .field("yMinLimit", &RPGCamera::yMinLimit)
        .field("yMaxLimit", &RPGCamera::yMaxLimit)
        .field("zoomRate", &RPGCamera::zoomRate)
        .field("rotationDampening", &RPGCamera::rotationDampening)
        .field("x", &RPGCamera::x)
        .field("y", &RPGCamera::y)
        .field("LevelRotation", &RPGCamera::LevelRotation)
        .field("GM", &RPGCamera::GM)
        .field("val", &RPGCamera::val);
}

float RPGCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void RPGCamera::Awake() {
    val = 80;
    GM = GameManager::Instance;
    const int level = gameObject().engine().settings().GetInt(Keys::Level);
    // A level without an entry keeps the yaw it has.
    if (level >= 0 && level < static_cast<int>(LevelRotation.size()))
        x = LevelRotation[static_cast<size_t>(level)];
    wf::Log::Info(std::to_string(level));
    y = 0;
    if (auto* body = GetComponent<wf::Rigidbody>()) body->freezeRotation = true;
}

void RPGCamera::Update() {
    const wf::Input& input = gameObject().engine().input();
    x += input.GetAxis("Mouse X") * xSpeed * kDragScale;
    y -= input.GetAxis("Mouse Y") * ySpeed * kDragScale;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
}

void RPGCamera::LateUpdate() {
    if (!target) return;
    const wf::quat rotation = wf::EulerToQuat(wf::vec3(y, x, 0));
    wf::Transform& camera = transform();
    camera.SetRotation(rotation);

    wf::Transform& girl = target->transform();
    const wf::Input& input = gameObject().engine().input();
    // Moving turns her to the camera's heading at once, so forward is away from the camera.
    if (input.GetAxis("Horizontal") != 0 || input.GetAxis("Vertical") != 0)
        girl.SetRotation(wf::EulerToQuat(wf::vec3(0, x, 0)));

    const wf::vec3 at = girl.position();
    const wf::vec3 position =
        at + wf::vec3(0, targetHeight, 0) - rotation * wf::vec3(targetSide, 0, 1) * distance;
    camera.SetPosition(position);

    const wf::vec3 head(at.x - targetSide, at.y + targetHeight, at.z);
    if (WallBetween(head, position)) camera.SetPosition(hit.point + kWallOffset * hit.normal);
}

bool RPGCamera::WallBetween(const wf::vec3& from, const wf::vec3& to) {
    // Fences, furniture and trigger volumes in front of a wall must not let the camera see
    // through it: step past each of them and look on. A cast that starts inside a collider does
    // not report it, so a small step past the hit point is enough.
    constexpr int kMaxHits = 8;
    constexpr float kStep = 1e-3f;
    const float length = glm::distance(from, to);
    if (length <= kStep) return false;
    const wf::vec3 direction = (to - from) / length;
    wf::vec3 start = from;
    for (int i = 0; i < kMaxHits; ++i) {
        wf::RaycastHit found;
        if (!wf::Physics::Linecast(start, to, &found, false)) return false;
        if (found.collider && found.gameObject() && found.gameObject()->CompareTag("Wall")) {
            hit = found;
            return true;
        }
        start = found.point + direction * kStep;
        if (glm::dot(to - start, direction) <= 0) return false;
    }
    return false;
}
