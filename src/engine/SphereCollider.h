// A sphere collider; a non-uniform scale uses its largest axis, as a sphere stays a sphere.
#pragma once

#include "engine/Collider.h"

namespace wf {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape shape() const override;

    static void Reflect(TypeBuilder<SphereCollider>& t);
};

}  // namespace wf
