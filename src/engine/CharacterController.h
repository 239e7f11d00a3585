// An upright capsule moved only by Move: it slides along walls, climbs steps up to stepOffset
// and slopes up to slopeLimit, and is blocked by every solid collider except those on its own
// object and below it. It does not fall by itself; callers add gravity to the motion. Other
// bodies see it as an immovable obstacle, and triggers report it (it is a collider).
//
// `center` is the capsule's middle in the object's local space; radius scales with the larger
// horizontal scale, height with the vertical one. A disabled controller is out of the world and
// Move does nothing.
#pragma once

#include "engine/Collider.h"

namespace wf {

class CharacterController : public Collider {
public:
    // What the last Move touched, as bits.
    enum CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45;  // degrees
    float stepOffset = 0.3f;

    // Moves by `motion` (world units, this frame's share); returns the CollisionFlags.
    int Move(const vec3& motion);
    // Something was under the capsule during the last Move.
    bool isGrounded() const { return grounded_; }
    int collisionFlags() const { return flags_; }
    // The last Move's actual displacement over the frame time.
    vec3 velocity() const { return velocity_; }

    ColliderShape shape() const override;

    static void Reflect(TypeBuilder<CharacterController>& t);

private:
    friend class PhysicsWorld;
    bool grounded_ = false;
    int flags_ = None;
    vec3 velocity_{0.0f};
};

}  // namespace wf
