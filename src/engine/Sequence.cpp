/*
 * Runs nested coroutines that share one SequenceState. Awaiting a child hands it the parent's
 * state and makes it current; when it finishes, control returns to the parent, and the outermost
 * sequence marks the state done. Waits record their resume conditions there.
 */
#include "engine/Sequence.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SequenceState.h"

namespace wf {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        // Leaves one owner per frame; otherwise both destructors would destroy it.
        o.handle_ = nullptr;
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    SequenceState* state = parent.promise().state;
    assert(state && "a sequence can only be awaited inside a started sequence");
    handle_.promise().state = state;
    handle_.promise().parent = parent;
    state->current = handle_;
    // Starts the child by symmetric transfer, so deep nesting doesn't grow the stack.
    return handle_;
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    SequenceState* state = p.state;
    // An exception sets stopped before final suspend gets here, so the parent is not resumed and
    // the whole chain ends.
    if (p.parent && state && !state->stopped) {
        state->current = p.parent;
        return p.parent;
    }
    if (state && !p.parent) state->done = true;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        // Rethrows the active exception to read its message.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string owner = "?";
    if (state && state->owner) owner = state->owner->typeName();
    Log::Error(fmt::format("a sequence of {} failed and was ended: {}", owner, what));
    if (state) state->stopped = true;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) noexcept {
    SequenceState* state = h.promise().state;
    assert(state && "waits only work inside a started sequence");
    Engine& e = Engine::Current();
    state->current = h;
    state->wait = kind;
    state->frame = e.time().frameCount;
    state->condition = until;
    state->requestedAtEndOfFrame = e.inEndOfFrame();
    // Scaled at time 10 with seconds 2 gives until 12; Realtime counts on the unscaled clock.
    if (kind == WaitKind::Scaled) state->until = e.time().time + seconds;
    if (kind == WaitKind::Realtime) state->until = e.time().unscaledTime + seconds;
}

}  // namespace wf
