// Timed sequences: C++20 coroutines that a behaviour starts with StartSequence(...).
//
//   wf::Sequence Door::OpenSlowly() {
//       co_await wf::Wait(1.0f);          // scaled time; frozen while the time scale is 0
//       co_await wf::WaitRealtime(0.5f);  // unscaled time
//       co_await wf::NextFrame();
//       co_await wf::EndOfFrame();
//       co_await OtherSequence();         // runs it to its end, then goes on
//   }
//
// Every wait lasts at least one frame. Waits resume in the frame's sequence step; end-of-frame
// waits resume after LateUpdate (and rendering). A sequence that throws logs the error and ends.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace wf {

class Behaviour;

enum class WaitKind { None, Scaled, Realtime, NextFrame, EndOfFrame, Until };

struct SequenceState;

class Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;
        std::coroutine_handle<promise_type> parent;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Sequence& operator=(Sequence&& o) noexcept;
    ~Sequence();

    // co_await of a nested sequence.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_;
};

struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) {
    return {WaitKind::Scaled, seconds, {}};
}
inline WaitAwaiter WaitRealtime(double seconds) {
    return {WaitKind::Realtime, seconds, {}};
}
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
// Checked once per frame in the sequence step, from the next frame on.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition)};
}

}  // namespace wf
