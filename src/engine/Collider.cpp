/*
 * Ties a collider's place in the physics world to its enable and disable hooks. Both look the
 * world up anew and do nothing when the engine has none. The object must be set before any of
 * these calls.
 */
#include "engine/Collider.h"

#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"

namespace wf {

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    if (auto* world = gameObject().engine().GetSystem<PhysicsWorld>()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* world = gameObject().engine().GetSystem<PhysicsWorld>()) world->RemoveCollider(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

}  // namespace wf
