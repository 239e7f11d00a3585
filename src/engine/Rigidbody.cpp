/*
 * Collects pushes between physics steps for the physics world, which reads the private fields as a
 * friend. Changes that need no more than the mass go into the velocity at once, while the others
 * add up in fields until the next step. The body joins the world when enabled and leaves it when
 * disabled, and does neither in an engine without a PhysicsWorld.
 */
#include "engine/Rigidbody.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"

namespace wf {

void Rigidbody::AddForce(const vec3& force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            // Turned into a force so that it can share force_: an acceleration of 3 at mass 2 adds
            // 6.
            force_ += force * std::max(mass, PhysicsWorld::kMinMass);
            break;
        case ForceMode::Impulse:
            // The floor keeps a mass of zero from dividing by zero and a negative one from
            // reversing the push.
            velocity += force / std::max(mass, PhysicsWorld::kMinMass);
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::AddTorque(const vec3& torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        case ForceMode::Acceleration:
            angularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            torqueImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            angularVelocity += torque;
            break;
    }
}

void Rigidbody::MovePosition(const vec3& p) {
    // Targets do not add up as forces do: a second call before the step replaces the first.
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const quat& r) {
    moveRotation_ = glm::normalize(r);
    hasMoveRotation_ = true;
}

vec3 Rigidbody::position() const {
    return transform().position();
}

quat Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::OnEnable() {
    if (auto* world = gameObject().engine().GetSystem<PhysicsWorld>()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* world = gameObject().engine().GetSystem<PhysicsWorld>()) world->RemoveBody(*this);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .field("velocity", &Rigidbody::velocity)
        .field("angularVelocity", &Rigidbody::angularVelocity);
}

}  // namespace wf
