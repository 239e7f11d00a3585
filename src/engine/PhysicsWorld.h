// The physics world of an engine (Bullet inside, single-threaded and deterministic). Every
// engine has one; colliders, rigid bodies and character controllers join it while enabled and
// active.
//
// Each fixed step (0.02 s of scaled time; none while the time scale is 0):
//   1. bodies rebuilt where colliders joined or left; objects moved by code since the last step
//      (the transform's version tells) are put where their transforms say: static colliders and
//      triggers move, kinematic bodies follow, dynamic bodies teleport; body settings, forces and
//      drag are applied;
//   2. one Bullet step of exactly dt;
//   3. dynamic bodies write their pose and velocity back to their transforms and fields;
//   4. trigger overlaps are tested exactly and raise OnTriggerExit/Stay (existing overlaps, by
//      the order in which they began) then OnTriggerEnter (new ones); then OnCollisionEnter for
//      solid contacts that began, where at least one side is a dynamic body. Callbacks go to
//      every component of the collider's object (disabled ones included) and of its body's object
//      if that is an ancestor; a collider that was disabled or destroyed meanwhile gets nothing.
//
// Overlaps begin on the step they are found (enter), continue on each later step (stay) and end
// with exit. A collider leaving the world drops its overlaps silently; joining again while
// overlapping begins them anew.
#pragma once

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace wf {

class CharacterController;
class Collider;
class Rigidbody;
struct RaycastHit;

class PhysicsWorld final : public EngineSystem {
public:
    static constexpr float kMinMass = 1e-4f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;
    void ComponentRemoved(Component& c) override;

    vec3 gravity() const;
    void SetGravity(const vec3& g);

    // Joining and leaving; colliders and bodies call these from OnEnable and OnDisable. Calling
    // them twice is harmless.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);

    // Steps and queries see what was moved through the transforms' setters (or Touch()) at once;
    // fields written without a touch (a local position, a collider's size) within 25 steps.
    bool Linecast(const vec3& from, const vec3& to, RaycastHit* hit, bool includeTriggers);
    std::vector<Collider*> OverlapSphere(const vec3& center, float radius, bool includeTriggers);
    int MoveCharacter(CharacterController& cc, const vec3& motion);

    size_t colliderCount() const;
    size_t overlapCount() const;  // trigger overlaps in progress

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wf
