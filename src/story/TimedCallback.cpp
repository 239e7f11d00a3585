#include "story/TimedCallback.h"

#include <utility>

namespace Tessaly::Utilities::Timer {

TimedCallback::TimedCallback(float t, std::function<void()> a) : time(t), action(std::move(a)) {}

void TimedCallback::TryInvoke(float currentTime) {
    if (isFired || currentTime < time) return;
    // Marked first, so an action that fails, or ticks its own timer again, cannot fire it twice.
    isFired = true;
    if (action) {
        std::function<void()> run = action;  // the action may replace itself
        run();
    }
}

}  // namespace Tessaly::Utilities::Timer
