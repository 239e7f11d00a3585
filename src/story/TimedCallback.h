// A one-shot action of a Timer, due once the timer's elapsed time reaches `time`.
#pragma once

#include <functional>

namespace Tessaly::Utilities::Timer {

class TimedCallback {
public:
    TimedCallback(float time, std::function<void()> action);

    float time = 0;
    std::function<void()> action;
    bool isFired = false;

    // Fires at most once; counts as fired even when the action is empty or fails.
    void TryInvoke(float currentTime);
};

}  // namespace Tessaly::Utilities::Timer
