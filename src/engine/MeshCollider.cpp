/*
 * Chooses the collision shape on each call from the current points or, failing those, from the
 * primitive of the MeshRenderer on the same object.
 */
#include "engine/MeshCollider.h"

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"

namespace wf {

ColliderShape MeshCollider::shape() const {
    using Kind = ColliderShape::Kind;
    ColliderShape s;
    if (!points.empty()) {
        s.kind = Kind::Hull;
        // The shape borrows the vector instead of copying it, so it must not outlive this
        // collider.
        s.points = &points;
        return s;
    }
    const MeshRenderer* mesh = GetComponent<MeshRenderer>();
    // Without a renderer the default-constructed shape goes back unchanged.
    if (!mesh) return s;
    // The primitives' sizes as the renderer draws them.
    switch (mesh->primitive) {
        case PrimitiveType::Box:
            s.kind = Kind::Box;
            s.size = vec3(1.0f);
            break;
        case PrimitiveType::Sphere:
            s.kind = Kind::Sphere;
            s.radius = 0.5f;
            break;
        case PrimitiveType::Capsule:
            s.kind = Kind::Capsule;
            s.radius = 0.5f;
            s.height = 2.0f;
            break;
        case PrimitiveType::Cylinder:
            s.kind = Kind::Cylinder;
            // Bounds of a cylinder 1 across and 2 high.
            s.size = vec3(1.0f, 2.0f, 1.0f);
            break;
        case PrimitiveType::Plane:
            // A slab under the plane, thick enough that a fast ball does not pass through it.
            s.kind = Kind::Box;
            s.size = vec3(10.0f, 0.2f, 10.0f);
            // Half the thickness of 0.2, lowered, which puts the slab's top face at local y = 0.
            s.offset = vec3(0.0f, -0.1f, 0.0f);
            break;
        case PrimitiveType::Quad:
            s.kind = Kind::Box;
            s.size = vec3(1.0f, 1.0f, 0.0f);
            break;
    }
    return s;
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.field("convex", &MeshCollider::convex).field("points", &MeshCollider::points);
}

}  // namespace wf
