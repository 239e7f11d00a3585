// The autopilot's play at the football pitch: when the kick buttons come up it reads the hint
// ("Pass the Ball to Your Daughter") and presses the kick it asks for.
#pragma once

#include "app/Autopilot.h"

namespace wf {

class KickPilot : public LevelStrategy {
public:
    // A moment to read the hint before pressing.
    static constexpr double kReadSeconds = 0.5;

    bool Act(PilotContext& ctx) override;

private:
    double offeredSince_ = -1;
};

}  // namespace wf
