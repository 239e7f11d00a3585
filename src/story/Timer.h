// A countdown that its user builds and hands to the TimersManager, which ticks it once a frame
// with scaled or unscaled time:
//
//   auto t = std::make_shared<Timer>(3.0f, [] { ... });   // total and finish action
//   t->AddOnUpdateAction([](float passed) { ... });
//   t->AddCallback(std::make_shared<TimedCallback>(1.0f, [] { ... }));
//   t->SetOwner(&gameObject()).UseUnscaledTime(true);
//   TimersManager::Add(t);
//
// It ends when the elapsed time reaches the total (finish action), on Stop, or once its owner
// has been destroyed (noticed at the next tick; nothing more runs).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "story/TimedCallback.h"

namespace Tessaly::Utilities::Timer {

class Timer {
public:
    Timer(float time, std::function<void()> onFinishAction);

    std::function<void()> onFinishAction;
    std::vector<std::function<void(float)>> onUpdateActions;
    std::vector<std::shared_ptr<TimedCallback>> timedCallbacks;
    float totalTime = 0;
    float passedTime = 0;  // not clamped to totalTime: the finishing tick may overshoot
    bool isFinished = false;
    bool ownerIsSet = false;
    bool _useUnscaledTime = false;
    wf::Ref<wf::GameObject> owner;

    Timer& SetOwner(wf::GameObject* owner);
    Timer& AddOnUpdateAction(std::function<void(float)> action);
    // Returns the callback, not the timer.
    std::shared_ptr<TimedCallback> AddCallback(std::shared_ptr<TimedCallback> callback);
    Timer& UseUnscaledTime(bool unscaledTime);
    bool IsFinished() const { return isFinished; }
    bool UsesUnscaledTime() const { return _useUnscaledTime; }
    void Stop() { isFinished = true; }

    // One step. A failure in an update action or a timed callback is left to the caller; one in
    // the finish action is logged and the timer still finishes.
    void Tick(float deltaTime);
};

}  // namespace Tessaly::Utilities::Timer
