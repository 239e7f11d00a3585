/*
 * Drives a rigid body as an arcade car by working out its velocity afresh on each physics step.
 * ReadInput settles steer and throttle, from an outside command if one is held and otherwise from
 * the player. FixedUpdate then takes the present speed along the nose, changes it by throttle,
 * brake or coasting, turns the heading, and writes rotation and velocity back. Speed is read from
 * the body rather than stored, so whatever slowed the body in between carries over into the next
 * step.
 */
#include "platform/vehicles/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Rigidbody.h"

namespace {

// The heading of a direction on the ground, in radians: 0 north (+z), growing towards east (+x).
float Heading(const wf::vec3& d) {
    return std::atan2(d.x, d.z);
}

}  // namespace

void CarController::Reflect(wf::TypeBuilder<CarController>& t) {
    t.field("topSpeed", &CarController::topSpeed)
        .field("reverseSpeed", &CarController::reverseSpeed)
        .field("acceleration", &CarController::acceleration)
        .field("brakeDeceleration", &CarController::brakeDeceleration)
        .field("coastDeceleration", &CarController::coastDeceleration)
        .field("steerRate", &CarController::steerRate)
        .field("fullSteerSpeed", &CarController::fullSteerSpeed)
        .field("playerInput", &CarController::playerInput)
        .field("verticalAxis", &CarController::verticalAxis)
        .field("horizontalAxis", &CarController::horizontalAxis)
        .field("gasButton", &CarController::gasButton)
        .field("brakeButton", &CarController::brakeButton)
        .field("leftButton", &CarController::leftButton)
        .field("rightButton", &CarController::rightButton);
}

void CarController::SetCommand(float steer, float throttle) {
    // The command holds for every later step until it is replaced or released, even if the driver
    // stops calling.
    commanded_ = true;
    commandSteer_ = std::clamp(steer, -1.0f, 1.0f);
    commandThrottle_ = std::clamp(throttle, -1.0f, 1.0f);
}

void CarController::ReleaseCommand() {
    commanded_ = false;
    commandSteer_ = commandThrottle_ = 0;
}

float CarController::speed() const {
    const wf::Rigidbody* body = GetComponent<wf::Rigidbody>();
    if (!body) return 0;
    const wf::vec3 forward = transform().forward();
    // The nose is flattened to the ground, so pitch does not change the reading. The tiny offset
    // keeps normalize from dividing by zero when the nose points straight up.
    const wf::vec3 flat = glm::normalize(wf::vec3(forward.x, 0, forward.z) + wf::vec3(0, 0, 1e-6f));
    return glm::dot(body->velocity, flat);
}

void CarController::ReadInput() {
    if (commanded_) {
        steer_ = commandSteer_;
        throttle_ = commandThrottle_;
        return;
    }
    // Cleared first, so a car that nobody drives gets no throttle and coasts to a stop.
    steer_ = throttle_ = 0;
    if (!playerInput) return;
    const wf::Input& in = gameObject().engine().input();
    steer_ = in.GetAxis(horizontalAxis);
    throttle_ = in.GetAxis(verticalAxis);
    if (in.GetButton(gasButton)) throttle_ += 1;
    if (in.GetButton(brakeButton)) throttle_ -= 1;
    if (in.GetButton(rightButton)) steer_ += 1;
    if (in.GetButton(leftButton)) steer_ -= 1;
    // Axis and buttons add up before the limit: an axis at 0.5 plus the button gives 1.5, cut to
    // 1. Opposite buttons cancel out.
    steer_ = std::clamp(steer_, -1.0f, 1.0f);
    throttle_ = std::clamp(throttle_, -1.0f, 1.0f);
}

void CarController::FixedUpdate() {
    wf::Rigidbody* body = GetComponent<wf::Rigidbody>();
    if (!body || body->isKinematic) return;
    // Has to come before the speed and steering below, which use the values it sets.
    ReadInput();
    const float dt = gameObject().engine().time().fixedDeltaTime;
    body->useGravity = false;

    float s = speed();
    if (throttle_ > 0) {
        // Forwards: a reversing car brakes first.
        if (s < 0) {
            // Stops at 0 rather than crossing it: from -0.1, a full step of 14 * 0.02 = 0.28 ends
            // at 0, and driving forwards begins on the next step.
            s = std::min(0.0f, s + brakeDeceleration * throttle_ * dt);
        } else if (s < topSpeed) {
            s = std::min(topSpeed, s + acceleration * throttle_ * dt);
        }
    } else if (throttle_ < 0) {
        if (s > 0) {
            // The throttle is negative here, so adding the product lowers the speed.
            s = std::max(0.0f, s + brakeDeceleration * throttle_ * dt);
        } else if (s > -reverseSpeed) {
            // Backing up uses half the forward acceleration.
            s = std::max(-reverseSpeed, s + acceleration * 0.5f * throttle_ * dt);
        }
    } else {
        s = wf::MoveTowards(s, 0.0f, coastDeceleration * dt);
    }
    // A top speed lowered while driving holds the car back at once.
    s = std::clamp(s, -reverseSpeed, topSpeed);

    // Steering turns the nose; a car standing still cannot turn, and reversing turns the other way.
    const float grip = std::min(1.0f, std::abs(s) / std::max(fullSteerSpeed, 0.01f));
    // At 80 degrees per second, full lock and half of fullSteerSpeed, the nose turns 40 degrees
    // per second.
    const float turn = glm::radians(steerRate) * steer_ * grip * (s < 0 ? -1.0f : 1.0f) * dt;
    const float heading = Heading(transform().forward()) + turn;
    // The rotation is built from the heading alone, which removes any pitch or roll the body
    // picked up.
    transform().SetRotation(glm::angleAxis(heading, wf::vec3(0, 1, 0)));

    const wf::vec3 nose(std::sin(heading), 0, std::cos(heading));
    // Replaces the whole velocity, including sideways and vertical parts, which is what rules out
    // side slip.
    body->velocity = nose * s;
    // Spin from a collision is dropped, so only steering turns the car.
    body->angularVelocity = wf::vec3(0.0f);
}
