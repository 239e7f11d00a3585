// Queries of the physics world of the current engine, and what the physics callbacks receive.
// Queries see every change made by code so far (moved transforms, enabled colliders).
#pragma once

#include <limits>
#include <vector>

#include "engine/Math.h"

namespace wf {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    vec3 point{0.0f};
    vec3 normal{0.0f};  // of the surface hit, facing the ray
    float distance = 0;

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

struct ContactPoint {
    vec3 point{0.0f};
    vec3 normal{0.0f};     // from the other collider towards this one
    float separation = 0;  // negative when the shapes overlap
};

// Given to OnCollisionEnter of both objects when a solid contact begins; it describes the other
// side. Valid for the duration of the call.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other's body, if it has one
    std::vector<ContactPoint> contacts;
    vec3 relativeVelocity{0.0f};  // the other's velocity minus this one's, before the step

    GameObject& gameObject() const;
    Transform& transform() const;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // First collider on the segment, triggers included unless asked otherwise. A collider the
    // segment starts inside is not reported.
    static bool Linecast(const vec3& from, const vec3& to, RaycastHit* hit = nullptr,
                         bool includeTriggers = true);
    static bool Raycast(const vec3& origin, const vec3& direction, float maxDistance = kInfinity,
                        RaycastHit* hit = nullptr, bool includeTriggers = true);
    // Every collider touching the sphere, in the order they joined the world.
    static std::vector<Collider*> OverlapSphere(const vec3& center, float radius,
                                                bool includeTriggers = true);
};

}  // namespace wf
