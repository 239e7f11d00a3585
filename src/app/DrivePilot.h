// The autopilot's driver: while the girl sits in the family car it steers the car with the
// stick axes, as a player would, to the nearest checkpoint of the level and then to its finish
// line. Backs off for a moment when a wall holds the car up.
#pragma once

#include "app/Autopilot.h"

namespace wf {

class DrivePilot : public LevelStrategy {
public:
    bool Act(PilotContext& ctx) override;

    // The stick for heading from `at` (facing `forward`) to `target`: steer and throttle.
    static vec2 StickTowards(const vec3& at, const vec3& forward, const vec3& target);

private:
    double stuckSince_ = -1;
    double reverseUntil_ = -1;
};

}  // namespace wf
