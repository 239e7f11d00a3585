// Steers a walking character with the stick alone, the way a player would: along the navigation
// mesh's path to a target, one frame at a time. The autopilot and the level drive tests use it;
// what it returns goes to the game only as "Horizontal" and "Vertical" axes.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace wf {

class Engine;
class GameObject;

class StickPilot {
public:
    struct Steer {
        float horizontal = 0;
        float vertical = 0;
        bool arrived = false;
        bool noPath = false;  // neither end is on the mesh: the stick points straight at it
        vec3 heading{0.0f};   // the flat world direction she is steered in (zero when none)
    };

    // `radius`: how close (horizontally) counts as there.
    StickPilot(vec3 target, float radius = 0.5f) : target_(target), radius_(radius) {}

    // The stick for this frame. The walker moves along her own facing (PlayerMove), so the
    // world direction is turned into her local axes.
    Steer Next(const Engine& engine, const GameObject& walker);

    // The stick that heads the walker straight for `aim`, full on (no arrival, no path).
    static Steer Towards(const GameObject& walker, const vec3& aim);

    const std::vector<vec3>& corners() const { return corners_; }
    const vec3& target() const { return target_; }

private:
    void Plan(const Engine& engine, const vec3& from);

    vec3 target_;
    float radius_;
    std::vector<vec3> corners_;
    size_t next_ = 0;
    int framesSincePlan_ = 0;
    bool planned_ = false;
    vec3 lastPosition_{0.0f};
    int stuckFrames_ = 0;
};

}  // namespace wf
