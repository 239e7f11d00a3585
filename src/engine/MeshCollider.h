// A collider for special volumes: the convex hull of `points` (local space), or, without points,
// the shape of the object's MeshRenderer primitive (a plane becomes a slab whose top is the
// plane). Points carry no faces, so they are hulled whether or not `convex` is set. Without
// points or a renderer it has no shape and touches nothing.
#pragma once

#include <vector>

#include "engine/Collider.h"

namespace wf {

class MeshCollider : public Collider {
public:
    bool convex = false;
    std::vector<vec3> points;

    ColliderShape shape() const override;

    static void Reflect(TypeBuilder<MeshCollider>& t);
};

}  // namespace wf
