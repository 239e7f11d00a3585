/*
 * Forwards the static queries to the current engine's PhysicsWorld, looked up on each call;
 * without one they report no hit or an empty list. Raycast turns into a Linecast and so keeps its
 * rules, while the hit and collision accessors go through the stored collider.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"

namespace wf {
namespace {
constexpr float kLongestRay = 1e5f;  // "infinite" rays stop here, far beyond any town

PhysicsWorld* World() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// Unlike a RaycastHit, this needs collider set; Dispatch fills it before each callback.
GameObject& Collision::gameObject() const {
    return collider->gameObject();
}

Transform& Collision::transform() const {
    return collider->transform();
}

bool Physics::Linecast(const vec3& from, const vec3& to, RaycastHit* hit, bool includeTriggers) {
    PhysicsWorld* world = World();
    return world && world->Linecast(from, to, hit, includeTriggers);
}

bool Physics::Raycast(const vec3& origin, const vec3& direction, float maxDistance, RaycastHit* hit,
                      bool includeTriggers) {
    const float length = glm::length(direction);
    // The negated tests also refuse NaN, and a zero direction cannot be normalized.
    if (!(length > 1e-8f) || !(maxDistance > 0)) return false;
    // Capping keeps the end point finite for the default kInfinity.
    const float reach = std::min(maxDistance, kLongestRay);
    // Direction (0, 0, 2) with reach 5 ends 5 away, not 10.
    return Linecast(origin, origin + direction / length * reach, hit, includeTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const vec3& center, float radius,
                                              bool includeTriggers) {
    PhysicsWorld* world = World();
    if (!world) return {};
    return world->OverlapSphere(center, radius, includeTriggers);
}

}  // namespace wf
