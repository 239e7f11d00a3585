// A character steered over the navigation mesh. The navigation system's crowd (DetourCrowd)
// moves it in step 6 of each frame, in scaled time (at time scale 0 nothing moves); its object
// then stands where the agent is (height on the mesh) and turns towards where it is going at
// `angularSpeed`. Agents avoid each other.
//
// The path is found at once: right after SetDestination, hasPath and remainingDistance hold
// (pathPending is always false). Setting the same destination again, as walkers do every frame,
// costs nothing and does not restart a finished walk. An agent whose path distance left is
// within `stoppingDistance` stops; with `autoBraking` it slows down so as to stop there rather
// than overshoot.
//
// Disabling the agent takes it out of the crowd where it is; it keeps its destination, and when
// enabled again it joins at its object's position and goes on there. Code that moves the object
// of an enabled agent teleports the agent with it (like Warp). A destination set while the
// agent is disabled is kept for when it is enabled.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace wf {

class NavigationSystem;

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;          // m/s
    float angularSpeed = 120;    // degrees per second
    float acceleration = 8;      // m/s²
    float stoppingDistance = 0;  // m of path left at which it counts as arrived
    float radius = 0.3f;         // for avoiding other agents; the mesh keeps its own margin
    float height = 1.6f;
    bool autoBraking = true;
    bool isStopped = false;  // holds it where it is, keeping its path; false again goes on

    // False if there is no way there (no mesh, the target or the agent off it) or the agent is
    // disabled; the destination is kept either way.
    bool SetDestination(const vec3& target);
    const vec3& destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    void ResetPath();  // forgets the destination and stands still

    // Along the path: 0 without a destination, infinity while there is no path to it.
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const { return false; }
    vec3 velocity() const;
    bool isOnNavMesh() const { return slot_ >= 0; }

    // Puts the agent (and its object) at the mesh point nearest `position`, keeping its
    // destination. False, moving nothing, if there is none near.
    bool Warp(const vec3& position);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<NavMeshAgent>& t);

private:
    friend class NavigationSystem;
    NavigationSystem* system_ = nullptr;
    int slot_ = -1;  // index in the crowd, -1 while out of it
    bool hasDestination_ = false;
    vec3 destination_{0.0f};
    // The current walk, as the system planned it.
    bool pathFound_ = false;
    bool complete_ = false;  // the path reaches the destination, not just near it
    bool arrived_ = false;
    bool stopApplied_ = false;  // isStopped as the crowd last saw it
    vec3 goal_{0.0f};           // the destination's point on the mesh
    vec3 placed_{0.0f};         // where the system last saw or put the object
    float remaining_ = 0;       // path left when isStopped took hold
};

}  // namespace wf
