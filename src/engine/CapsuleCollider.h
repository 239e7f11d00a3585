// A capsule collider along one local axis (`direction` 0 x, 1 y, 2 z); `height` is end to end,
// caps included, and a height below twice the radius leaves a sphere.
#pragma once

#include "engine/Collider.h"

namespace wf {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape shape() const override;

    static void Reflect(TypeBuilder<CapsuleCollider>& t);
};

}  // namespace wf
