/*
 * Describes the capsule as plain data for the physics world, read from the fields on each call.
 */
#include "engine/CapsuleCollider.h"

namespace wf {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    // The inherited isTrigger and center are listed by Collider::Reflect.
    t.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

}  // namespace wf
