// A box collider of `size` (full extents) around the collider's center.
#pragma once

#include "engine/Collider.h"

namespace wf {

class BoxCollider : public Collider {
public:
    vec3 size{1.0f};

    ColliderShape shape() const override;

    static void Reflect(TypeBuilder<BoxCollider>& t);
};

}  // namespace wf
