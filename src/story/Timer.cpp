/*
 * Builds a timer through chained setters and advances it by Tick. Each tick checks the owner, adds
 * the time, then runs the update actions, the due callbacks and, once the total is reached, the
 * finish action. `isFinished` is the shared end mark: Tick, Stop and the manager's clean-up all go
 * by it.
 */
#include "story/Timer.h"

#include <exception>
#include <utility>

#include "engine/Log.h"

namespace Tessaly::Utilities::Timer {

Timer::Timer(float time, std::function<void()> finish)
    : onFinishAction(std::move(finish)), totalTime(time) {}

Timer& Timer::SetOwner(wf::GameObject* o) {
    // A null owner is refused and `ownerIsSet` stays as it was; otherwise the next tick would take
    // the timer for orphaned and end it silently.
    if (!o) {
        wf::Log::Error("Setting a null owner is not allowed.");
        return *this;
    }
    owner = o;
    ownerIsSet = true;
    return *this;
}

Timer& Timer::AddOnUpdateAction(std::function<void(float)> action) {
    onUpdateActions.push_back(std::move(action));
    return *this;
}

std::shared_ptr<TimedCallback> Timer::AddCallback(std::shared_ptr<TimedCallback> callback) {
    timedCallbacks.push_back(callback);
    return callback;
}

Timer& Timer::UseUnscaledTime(bool unscaledTime) {
    _useUnscaledTime = unscaledTime;
    return *this;
}

void Timer::Tick(float deltaTime) {
    if (isFinished) {
        wf::Log::Warning("Timer already finished, It shouldn't be ticked again");
        return;
    }
    // An owner marked for destruction counts as gone: what it owns must not run any more.
    if (ownerIsSet && (!owner || owner->destroyPending())) {
        isFinished = true;
        return;
    }
    passedTime += deltaTime;
    // Index loops over copies: an action may add actions or callbacks to this timer.
    for (size_t i = 0; i < onUpdateActions.size(); ++i) {
        std::function<void(float)> action = onUpdateActions[i];
        if (action) action(passedTime);
    }
    for (size_t i = 0; i < timedCallbacks.size(); ++i) {
        std::shared_ptr<TimedCallback> callback = timedCallbacks[i];
        if (callback) callback->TryInvoke(passedTime);
    }
    // Tested after the callbacks, so one due near the end still runs before the finish. With a
    // total of 3, a callback at 2.95 and a tick from 2.9 to 3.1, both run in that tick, callback
    // first. A total of 0 finishes on the first tick.
    if (totalTime <= passedTime) {
        if (onFinishAction) {
            try {
                // The copy keeps the running function alive if the action replaces
                // `onFinishAction`.
                std::function<void()> finish = onFinishAction;
                finish();
            } catch (const std::exception& e) {
                wf::Log::Error(e.what());
            } catch (...) {
                wf::Log::Error("Timer finish action failed");
            }
        }
        isFinished = true;
    }
}

}  // namespace Tessaly::Utilities::Timer
