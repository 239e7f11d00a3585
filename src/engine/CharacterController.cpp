/*
 * Hands each movement to the physics world, which as a friend can write the private state behind
 * the getters.
 */
#include "engine/CharacterController.h"

#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"

namespace wf {

int CharacterController::Move(const vec3& motion) {
    if (!hasObject() || !isActiveAndEnabled()) return None;
    auto* world = gameObject().engine().GetSystem<PhysicsWorld>();
    // Without a physics world nothing moves, and the result reads as no contact.
    return world ? world->MoveCharacter(*this, motion) : None;
}

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    // Fixed to the y axis; unlike CapsuleCollider, there is no field to turn it.
    s.direction = 1;
    return s;
}

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
    t.field("radius", &CharacterController::radius)
        .field("height", &CharacterController::height)
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("stepOffset", &CharacterController::stepOffset);
}

}  // namespace wf
