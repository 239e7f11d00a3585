// A body moved by the physics world: it carries the solid colliders on its object and below it
// (those without a body of their own). A dynamic body falls, is pushed and writes its pose back
// to the transform after each physics step; a kinematic one follows its transform and pushes
// dynamic bodies out of the way. Setting the transform by code teleports either kind.
//
// The fields are read by the world at every physics step, so code may set them at any time:
// velocity and angularVelocity (radians per second) then hold the body's state after the step.
// Drag slows the body by 1 / (1 + drag * dt) per step.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace wf {

class PhysicsWorld;

// Force acts for the next physics step only (call it every step for a steady push);
// Acceleration likewise, ignoring the mass; Impulse and VelocityChange change the velocity now.
enum class ForceMode : int { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool isKinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;
    vec3 velocity{0.0f};
    vec3 angularVelocity{0.0f};

    // Ignored by kinematic bodies, as nothing pushes them but their transform.
    void AddForce(const vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const vec3& torque, ForceMode mode = ForceMode::Force);
    // Moves the body there at the next physics step; a kinematic body sweeps what it meets.
    void MovePosition(const vec3& position);
    void MoveRotation(const quat& rotation);

    vec3 position() const;
    quat rotation() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody>& t);

private:
    friend class PhysicsWorld;
    vec3 force_{0.0f};   // world force for the next step
    vec3 torque_{0.0f};  // world torque for the next step
    vec3 angularAcceleration_{0.0f};
    vec3 torqueImpulse_{0.0f};  // needs the body's inertia, so the world applies it
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    vec3 movePosition_{0.0f};
    quat moveRotation_{1, 0, 0, 0};
};

}  // namespace wf
