#include "app/StickPilot.h"

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/NavigationSystem.h"
#include "engine/Transform.h"

namespace wf {
namespace {

// Replanning now and then copes with being pushed off the path by doors and other walkers.
constexpr int kReplanFrames = 30;
// A corner counts as passed this close, so she does not circle it.
constexpr float kCornerRadius = 0.35f;
constexpr int kStuckFrames = 20;

float Flat(const vec3& a, const vec3& b) {
    return glm::length(vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void StickPilot::Plan(const Engine& engine, const vec3& from) {
    planned_ = true;
    framesSincePlan_ = 0;
    next_ = 0;
    corners_.clear();
    const auto* nav = engine.GetSystem<NavigationSystem>();
    NavMeshPath path;
    if (nav && !nav->mesh().empty() && nav->mesh().CalculatePath(from, target_, &path))
        corners_ = path.corners;
    // The first corner is where she stands.
    if (!corners_.empty()) next_ = 1;
}

StickPilot::Steer StickPilot::Towards(const GameObject& walker, const vec3& aim) {
    const Transform& t = walker.transform();
    Steer steer;
    vec3 want = aim - t.position();
    want.y = 0;
    if (glm::length(want) < 1e-4f) return steer;
    want = glm::normalize(want);
    vec3 forward = t.forward(), right = t.right();
    forward.y = right.y = 0;
    if (glm::length(forward) < 1e-4f || glm::length(right) < 1e-4f) return steer;
    forward = glm::normalize(forward);
    right = glm::normalize(right);
    steer.heading = want;
    steer.horizontal = glm::dot(want, right);
    steer.vertical = glm::dot(want, forward);
    return steer;
}

StickPilot::Steer StickPilot::Next(const Engine& engine, const GameObject& walker) {
    const Transform& t = walker.transform();
    const vec3 at = t.position();
    Steer steer;
    if (Flat(at, target_) <= radius_) {
        steer.arrived = true;
        return steer;
    }
    // Stuck against something (a closed door, a person): plan again from here.
    stuckFrames_ = Flat(at, lastPosition_) < 0.005f ? stuckFrames_ + 1 : 0;
    lastPosition_ = at;
    if (!planned_ || ++framesSincePlan_ >= kReplanFrames || stuckFrames_ >= kStuckFrames) {
        Plan(engine, at);
        stuckFrames_ = 0;
    }
    while (next_ < corners_.size() && next_ + 1 < corners_.size() &&
           Flat(at, corners_[next_]) < kCornerRadius)
        ++next_;
    vec3 aim = target_;
    if (next_ < corners_.size() && next_ + 1 < corners_.size()) aim = corners_[next_];
    steer.noPath = corners_.empty();

    const Steer towards = Towards(walker, aim);
    steer.horizontal = towards.horizontal;
    steer.vertical = towards.vertical;
    steer.heading = towards.heading;
    // Full speed; the slower last stretch keeps her from overshooting a small volume.
    const float scale = Flat(at, target_) < 1.0f ? 0.6f : 1.0f;
    steer.horizontal *= scale;
    steer.vertical *= scale;
    return steer;
}

}  // namespace wf
