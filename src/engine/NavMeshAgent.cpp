/*
 * Remembers where an agent is going and whether a path was found, and leaves planning and moving
 * to the NavigationSystem. OnEnable looks the system up and joins it, which has to happen before
 * SetDestination can plan; OnDisable leaves it. While system_ is null or slot_ is negative, a
 * destination is only stored, and the queries report no path and zero velocity.
 */
#include "engine/NavMeshAgent.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/NavigationSystem.h"

namespace wf {
namespace {
constexpr float kSameDestination = 1e-3f;  // walkers set theirs every frame
}  // namespace

bool NavMeshAgent::SetDestination(const vec3& target) {
    const bool had = hasDestination_;
    const vec3 previous = destination_;
    destination_ = target;
    hasDestination_ = true;
    if (!system_ || slot_ < 0) {
        pathFound_ = false;
        return false;
    }
    // Within 1 mm of the last target the earlier answer stands: a target moved by 0.5 mm plans
    // nothing, one moved by 2 mm does.
    if (had && glm::distance(previous, target) < kSameDestination) return pathFound_;
    if (had && pathFound_) {
        system_->Retarget(*this, previous);
    } else {
        system_->Plan(*this);
    }
    return pathFound_;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    pathFound_ = false;
    if (system_) system_->Halt(*this);
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0;
    // hasPath() also vouches for system_, so the call below needs no null check of its own.
    if (!hasPath()) return std::numeric_limits<float>::infinity();
    return system_->RemainingDistance(*this);
}

bool NavMeshAgent::hasPath() const {
    return hasDestination_ && pathFound_ && slot_ >= 0 && system_;
}

vec3 NavMeshAgent::velocity() const {
    return system_ && slot_ >= 0 ? system_->Velocity(*this) : vec3(0.0f);
}

bool NavMeshAgent::Warp(const vec3& position) {
    // An agent that was never enabled has no system_ yet, so it is looked up here.
    auto* system = system_ ? system_ : gameObject().engine().GetSystem<NavigationSystem>();
    return system && system->Warp(*this, position);
}

void NavMeshAgent::OnEnable() {
    system_ = gameObject().engine().GetSystem<NavigationSystem>();
    if (system_) system_->Join(*this);
}

void NavMeshAgent::OnDisable() {
    if (system_) system_->Leave(*this);
}

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .op("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace wf
