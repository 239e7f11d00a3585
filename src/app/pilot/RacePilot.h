// The autopilot's play in the running race: it waits in the start box for the start button,
// then runs straight down its lane to the finish line and jumps each hurdle as it comes up.
#pragma once

#include <vector>

#include "app/Autopilot.h"

namespace wf {

class RacePilot : public LevelStrategy {
public:
    // She takes off this far before the middle of a hurdle's jump zone.
    static constexpr float kTakeOff = 1.0f;
    // The jump button is held this many frames: long enough to be seen on the ground.
    static constexpr int kJumpFrames = 6;

    bool Act(PilotContext& ctx) override;

private:
    std::vector<Ref<GameObject>> jumped_;  // the hurdles of this race already jumped
    int jumpFrames_ = 0;
};

}  // namespace wf
