// The autopilot's play in the exam: it copies from the neighbour's paper while the teacher is
// looking elsewhere and sits back as soon as her warning or her gaze comes up.
#pragma once

#include "app/Autopilot.h"

namespace wf {

class CheatPilot : public LevelStrategy {
public:
    bool Act(PilotContext& ctx) override;
};

}  // namespace wf
