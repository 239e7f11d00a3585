/*
 * Gives callers a handle through which they set up, query and cancel a tween whose state the
 * TweenSystem owns. Each call locks the weak reference first, so an expired or empty handle
 * ignores setters and answers queries with defaults. Setters return the handle itself for
 * chaining.
 */
#include "platform/tween/Tween.h"

#include <utility>

#include "platform/tween/TweenState.h"

namespace tween {

Tween& Tween::SetDelay(float seconds) {
    if (auto s = lock()) s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto s = lock()) s->ease = ease;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto s = lock()) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetPingPong(int legs) {
    // Any negative count becomes -1 and zero becomes a single run, so -5 is stored as -1, 0 as 1
    // and 3 as 3.
    if (auto s = lock()) s->legs = legs < 0 ? -1 : (legs == 0 ? 1 : legs);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto s = lock()) s->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void(float)> fn) {
    if (auto s = lock()) s->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto s = lock()) s->onComplete = std::move(fn);
    return *this;
}

void Tween::Cancel() {
    // Only sets the flag; the system drops the state at the end of a later tick, which is why
    // running() also checks done.
    if (auto s = lock()) s->done = true;
}

bool Tween::running() const {
    auto s = lock();
    return s && !s->done;
}

uint64_t Tween::id() const {
    auto s = lock();
    // The system numbers tweens from 1, so 0 means there is no tween.
    return s ? s->id : 0;
}

float Tween::duration() const {
    auto s = lock();
    return s ? s->duration : 0;
}

float Tween::delay() const {
    auto s = lock();
    return s ? s->delay : 0;
}

Ease Tween::ease() const {
    auto s = lock();
    return s ? s->ease : Ease::Linear;
}

bool Tween::unscaled() const {
    auto s = lock();
    return s && s->unscaled;
}

}  // namespace tween
