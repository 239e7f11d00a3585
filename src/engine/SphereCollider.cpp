/*
 * Describes the collider as an unscaled sphere shape, built anew from the current radius on each
 * call.
 */
#include "engine/SphereCollider.h"

namespace wf {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.field("radius", &SphereCollider::radius);
}

}  // namespace wf
