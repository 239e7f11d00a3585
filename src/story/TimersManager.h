// Ticks every registered Timer once a frame, newest first, with the scaled or the unscaled frame
// time as each timer asks, and drops the finished ones. One placed in a scene serves and is kept
// across scene loads (a later placed copy gives way to it); with none placed, the first use makes
// one on its own object "~Timer". If its object is destroyed, the next use finds or makes a new
// one (its timers are gone with the old).
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "story/Timer.h"

namespace Tessaly::Utilities::Timer {

class TimersManager : public wf::Behaviour {
public:
    std::vector<std::shared_ptr<Timer>> timers;  // in order of registration
    static wf::Ref<TimersManager> instance;

    static TimersManager& Instance();  // makes the manager if none is live
    static std::shared_ptr<Timer> Add(std::shared_ptr<Timer> timer);
    // 0 without a live manager, and none is made.
    static int TimersCount();

    void Awake() override;
    void Update() override;

    static void Reflect(wf::TypeBuilder<TimersManager>& t);

private:
    static TimersManager* Live();
    void Pass();
};

}  // namespace Tessaly::Utilities::Timer
