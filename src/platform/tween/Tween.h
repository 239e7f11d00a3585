// The tween library: values, positions, scales and alphas moved over time with an ease curve.
//
//   tween::TweenSystem::Of(engine).Value(object, 0.0f, 1.0f, 0.3f, [](float v) { ... })
//       .SetDelay(0.05f).SetEase(tween::Ease::OutBack).SetUnscaled().OnComplete([] { ... });
//
// Every tween belongs to a scene object: cancelling an object's tweens, asking whether it has
// any, and the object's removal all go by it. A tween runs whether its object is active or not.
// Timing: a tween first advances in the frame after the one it was made in, by that frame's
// delta (scaled, or unscaled with SetUnscaled); its delay runs first, then the start callback,
// then each frame the new value and the update callback, and at the end the exact end value and
// the completion callback. Position, scale and alpha tweens take their start value when the
// delay is over. A handle is a weak reference: once its tween has ended or been cancelled,
// setting options on it does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace tween {

namespace detail {
struct TweenState;
}

class Tween {
public:
    Tween() = default;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // Advance in unscaled time: the tween runs on while the time scale is 0.
    Tween& SetUnscaled(bool unscaled = true);
    // Back and forth: `legs` runs of the duration, each the reverse of the last; -1 for ever
    // (the completion callback then never comes).
    Tween& SetPingPong(int legs = -1);
    // One start and one completion callback per tween: setting one again replaces it.
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void(float eased)> fn);
    Tween& OnComplete(std::function<void()> fn);

    // Ends the tween where it is, without a completion callback.
    void Cancel();
    // Made and neither finished nor cancelled (waiting out its delay counts).
    bool running() const;
    uint64_t id() const;
    float duration() const;
    float delay() const;
    Ease ease() const;
    bool unscaled() const;

private:
    friend class TweenSystem;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(state) {}
    std::shared_ptr<detail::TweenState> lock() const { return state_.lock(); }
    std::weak_ptr<detail::TweenState> state_;
};

}  // namespace tween
