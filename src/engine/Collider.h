// Base of the physics shapes. A collider is solid or a trigger. It is in the physics world while
// it is enabled and its object active; disabling, deactivating or destroying it takes it out and
// drops its overlaps without exit callbacks. Sizes follow the object's lossy scale.
//
// A solid collider on an object with a Rigidbody, or below one, is part of that body's shape;
// any other solid collider is static (code may still move it: the world notices through the
// transform's version). Triggers never block anything; they report overlaps with colliders whose
// object has a Rigidbody, a CharacterController or a NavMeshAgent, or whose nearest such ancestor
// has a Rigidbody or CharacterController.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace wf {

class PhysicsWorld;
class Rigidbody;

// A collider's geometry in its object's unscaled local space, for the physics world to build.
struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, Cylinder, Hull };
    Kind kind = Kind::None;
    vec3 size{0.0f};                            // Box and Cylinder: full extents
    float radius = 0;                           // Sphere, Capsule
    float height = 0;                           // Capsule: end to end, caps included
    int direction = 1;                          // Capsule axis: 0 x, 1 y, 2 z
    vec3 offset{0.0f};                          // added to the collider's center
    const std::vector<vec3>* points = nullptr;  // Hull
};

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    vec3 center{0.0f};  // the shape's offset in the object's local space

    virtual ColliderShape shape() const = 0;
    // The body this collider moves with: a Rigidbody on its object or the nearest ancestor.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Collider>& t);

private:
    friend class PhysicsWorld;
    uint64_t physicsOrder_ = 0;  // set when it first joins a world; orders new overlaps
};

}  // namespace wf
