/*
 * Steers a car by giving its CarController a new steer and throttle on each physics step.
 * FixedUpdate first moves the route index past points that are reached or gone, then picks the
 * goal, turns the angle to it into steering, and picks a speed from the sharpness of the turn and
 * the distance left. The command stays in force in the controller until replaced, so OnDisable has
 * to release it.
 */
#include "platform/vehicles/CarAIControl.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "platform/vehicles/CarController.h"

namespace {

constexpr float kPi = 3.14159265f;

float Heading(const wf::vec3& d) {
    return std::atan2(d.x, d.z);
}

// The angle from one heading to another, in -pi..pi.
float Turn(float from, float to) {
    // Going from 3.0 to -3.0 gives -6.0, which wraps to about 0.28: the short way round across the
    // back.
    float a = to - from;
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}

}  // namespace

void CarAIControl::Reflect(wf::TypeBuilder<CarAIControl>& t) {
    t.field("target", &CarAIControl::target)
        .field("route", &CarAIControl::route)
        .field("waypointRadius", &CarAIControl::waypointRadius)
        .field("arriveDistance", &CarAIControl::arriveDistance)
        .field("fullSteerAngle", &CarAIControl::fullSteerAngle)
        .field("cornerSpeedFactor", &CarAIControl::cornerSpeedFactor);
}

wf::GameObject* CarAIControl::currentGoal() const {
    // Looks past points that are gone without moving next_; the result is null when neither a
    // point nor the target is left.
    for (size_t i = next_; i < route.size(); ++i)
        if (route[i]) return route[i].get();
    return target.get();
}

void CarAIControl::SetTarget(wf::GameObject* newTarget) {
    target = newTarget;
    // Without this, a car that had already arrived would keep standing.
    arrived_ = false;
}

void CarAIControl::OnEnable() {
    arrived_ = false;
}

void CarAIControl::OnDisable() {
    if (auto* car = GetComponent<CarController>()) car->ReleaseCommand();
}

void CarAIControl::FixedUpdate() {
    auto* car = GetComponent<CarController>();
    if (!car) return;
    const wf::vec3 at = transform().position();
    // Route points already passed (or gone) are skipped.
    while (next_ < route.size()) {
        const wf::GameObject* point = route[next_].get();
        if (point) {
            const wf::vec3 d = point->transform().position() - at;
            // Distance is measured on the ground, so a point above or below the road still counts
            // as passed.
            if (glm::length(wf::vec2(d.x, d.z)) > waypointRadius) break;
        }
        ++next_;
    }
    const wf::GameObject* goal = currentGoal();
    if (!goal) {
        // Full brake while rolling, then no throttle: a negative throttle at standstill would make
        // the car reverse.
        car->SetCommand(0, car->speed() > 0.2f ? -1.0f : 0.0f);
        return;
    }
    const wf::vec3 d = goal->transform().position() - at;
    const float distance = glm::length(wf::vec2(d.x, d.z));
    const bool last = next_ >= route.size();
    // This latches: a target that moves away later is not followed until SetTarget or OnEnable
    // clears it.
    if (last && distance <= arriveDistance) arrived_ = true;
    if (arrived_) {
        car->SetCommand(0, car->speed() > 0.2f ? -1.0f : 0.0f);
        return;
    }
    const float angle = Turn(Heading(transform().forward()), Heading(d));
    // 15 degrees off with fullSteerAngle 30 gives half lock. The lower bound of 1 degree prevents
    // a division by zero.
    const float steer =
        std::clamp(angle / glm::radians(std::max(fullSteerAngle, 1.0f)), -1.0f, 1.0f);
    const float sharpness = std::min(std::abs(angle) / (kPi / 2), 1.0f);
    // With a top speed of 15 and a factor of 0.35, a goal 45 degrees off has sharpness 0.5 and
    // allows 15 * 0.675, about 10.1.
    float wanted = car->topSpeed * (1 - (1 - cornerSpeedFactor) * sharpness);
    // Ease off before the final stop, so the car halts at the target rather than past it.
    if (last) {
        // The speed from which half braking, the -0.5 throttle below, stops in the distance left:
        // with 14 for the brake and 10 metres to go, the root of 140, about 11.8.
        const float stopping = std::sqrt(2 * car->brakeDeceleration * 0.5f *
                                         std::max(distance - arriveDistance, 0.0f));
        // At least 2, so the car creeps into the arrival circle instead of stalling short of it.
        wanted = std::min(wanted, std::max(stopping, 2.0f));
    }
    const float speed = car->speed();
    // Full throttle up to the wanted speed, coasting within 1 above it, and half brake beyond
    // that, which avoids switching between gas and brake around one value.
    float throttle = 1;
    if (speed > wanted + 1)
        throttle = -0.5f;
    else if (speed > wanted)
        throttle = 0;
    car->SetCommand(steer, throttle);
}
