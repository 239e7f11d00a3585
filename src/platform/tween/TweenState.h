// Inside the tween library: one tween's settings and progress.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Object.h"
#include "platform/tween/Ease.h"

namespace wf {
class GameObject;
}

namespace tween::detail {

struct TweenState {
    uint64_t id = 0;
    wf::Ref<wf::GameObject> owner;
    const wf::GameObject* ownerAddress = nullptr;  // matches even while the object is going
    uint64_t madeInFrame = 0;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    int legs = 1;  // -1: for ever

    std::function<void()> capture;     // takes the start value when the delay is over
    std::function<void(float)> apply;  // writes the value for an eased progress
    std::function<void()> onStart;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;

    float waited = 0;   // of the delay
    float elapsed = 0;  // into the current leg
    int legsDone = 0;
    bool started = false;
    bool done = false;  // finished or cancelled
};

}  // namespace tween::detail
