// The autopilot's driver: while the girl sits in the family car it steers the car with the
// stick axes, as a player would, to the nearest checkpoint of the level and then to its finish
// line, or else to the nearest task volume it has not reached yet (a pick-up, a stop). Backs off
// for a moment when a wall holds the car up. With nowhere to go it leaves the frame to the rest
// of the pilot, so a talk in the car gets its buttons pressed.
#pragma once

#include <vector>

#include "app/Autopilot.h"

namespace wf {

class DrivePilot : public LevelStrategy {
public:
    bool Act(PilotContext& ctx) override;

    // The stick for heading from `at` (facing `forward`) to `target`: steer and throttle.
    static vec2 StickTowards(const vec3& at, const vec3& forward, const vec3& target);

private:
    int level_ = -1;
    std::vector<Ref<GameObject>> reached_;
    double stuckSince_ = -1;
    double reverseUntil_ = -1;
};

}  // namespace wf
