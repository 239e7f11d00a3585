// The autopilot's play on the basketball court: once the girl has stepped onto the throw spot
// it stands her still, fixes each aim when the sweeping marker passes the middle of its sweep
// and then throws.
#pragma once

#include "app/Autopilot.h"
#include "engine/Object.h"

class BasketBallPlay;

namespace wf {

class ThrowPilot : public LevelStrategy {
public:
    // How far from the middle of its sweep (-1..1) the marker may be when the aim is fixed.
    static constexpr float kAimWindow = 0.05f;

    bool Act(PilotContext& ctx) override;

private:
    Ref<BasketBallPlay> court_;  // the court whose throws are under way
};

}  // namespace wf
