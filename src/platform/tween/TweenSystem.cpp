/*
 * Creates tweens and advances them once per tick. The Value, Move, Scale and Alpha calls wrap
 * their target in closures and hand them to Add, which stores a shared state and returns a weak
 * handle. Tick passes each live state to Advance, which runs the delay, the legs and the
 * callbacks. Ending or cancelling a tween only sets its done flag, and Tick alone erases entries,
 * after its loop, so callbacks can add or cancel tweens while it runs.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <utility>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "platform/tween/TweenState.h"

namespace tween {
namespace {

// Frame deltas are floats: a delay or duration that a whole number of frames should cover
// ends on that frame, not one later.
constexpr float kEpsilon = 1e-5f;

template <class V>
V Lerp(const V& a, const V& b, float t) {
    // t is not limited to 0..1, so an overshooting curve carries through: from 0 to 10 at t = 1.1
    // gives 11.
    return a + (b - a) * t;
}

void Advance(detail::TweenState& s, float dt) {
    if (!s.started) {
        s.waited += dt;
        if (s.waited + kEpsilon < s.delay) return;
        // Time beyond the delay goes into the first leg. With a delay of 0.05 and frames of 0.02,
        // the third frame has waited 0.06 and passes on 0.01. The max covers a delay that ended
        // slightly early through kEpsilon.
        dt = std::max(0.0f, s.waited - s.delay);
        s.started = true;
        // The start value is read before the start callback runs, so a change made to it in that
        // callback is not picked up.
        if (s.capture) s.capture();
        if (s.onStart) s.onStart();
        // The start callback may have cancelled the tween, and then no value may be written.
        if (s.done) return;
    }
    s.elapsed += dt;
    for (;;) {
        // A duration of zero counts as ended at once, which also keeps the next line from dividing
        // by zero.
        const bool legEnds = s.duration <= 0 || s.elapsed + kEpsilon >= s.duration;
        const float p = legEnds ? 1.0f : s.elapsed / s.duration;
        // Odd legs run the same curve backwards rather than easing afresh, so a tween of two legs
        // ends on its start value.
        const bool back = s.legsDone % 2 == 1;
        const float eased = Evaluate(s.ease, back ? 1 - p : p);
        if (s.apply) s.apply(eased);
        if (s.onUpdate) s.onUpdate(eased);
        // Checked after the callbacks, so a tween cancelled by its own update on the last step
        // gets no completion callback.
        if (s.done || !legEnds) return;
        ++s.legsDone;
        if (s.legs >= 0 && s.legsDone >= s.legs) {
            // Set before the completion callback, in which running() and IsTweening therefore no
            // longer count this tween.
            s.done = true;
            if (s.onComplete) s.onComplete();
            return;
        }
        // A zero-length ping-pong turns once per frame rather than for ever within one.
        if (s.duration <= 0) return;
        // The surplus goes into the next leg within the same frame: 0.35 into a leg of 0.3 leaves
        // 0.05. A long frame may pass through several legs, applying each exact end value on the
        // way.
        s.elapsed = std::max(0.0f, s.elapsed - s.duration);
    }
}

}  // namespace

TweenSystem& TweenSystem::Of(wf::Engine& engine) {
    if (auto* s = engine.GetSystem<TweenSystem>()) return *s;
    auto system = std::make_unique<TweenSystem>(engine);
    // Taken before the move: the engine then owns the system, but the object itself stays at the
    // same address.
    TweenSystem& s = *system;
    engine.AddSystem(std::move(system));
    return s;
}

TweenSystem& TweenSystem::Of(const wf::GameObject& object) {
    return Of(object.engine());
}

TweenSystem::~TweenSystem() = default;

Tween TweenSystem::Add(wf::GameObject& owner, float time, std::function<void()> capture,
                       std::function<void(float)> apply) {
    auto s = std::make_shared<detail::TweenState>();
    s->id = nextId_++;
    s->owner = &owner;
    // Used only for comparison, never dereferenced.
    s->ownerAddress = &owner;
    // Tick compares this with the current frame, so a tween made inside a callback waits for the
    // next one.
    s->madeInFrame = engine_.time().frameCount;
    // A negative time becomes 0, and such a tween reaches its end on its first advance after the
    // delay.
    s->duration = std::max(0.0f, time);
    s->capture = std::move(capture);
    s->apply = std::move(apply);
    tweens_.push_back(s);
    return Tween(s);
}

Tween TweenSystem::Value(wf::GameObject& owner, float from, float to, float time,
                         std::function<void(float)> update) {
    // Both ends are fixed by the caller, so there is nothing to capture. The update function must
    // not be empty, as it is called without a check.
    return Add(owner, time, nullptr,
               [from, to, update = std::move(update)](float e) { update(Lerp(from, to, e)); });
}

Tween TweenSystem::Value(wf::GameObject& owner, wf::vec2 from, wf::vec2 to, float time,
                         std::function<void(wf::vec2)> update) {
    return Add(owner, time, nullptr,
               [from, to, update = std::move(update)](float e) { update(Lerp(from, to, e)); });
}

Tween TweenSystem::Value(wf::GameObject& owner, wf::vec3 from, wf::vec3 to, float time,
                         std::function<void(wf::vec3)> update) {
    return Add(owner, time, nullptr,
               [from, to, update = std::move(update)](float e) { update(Lerp(from, to, e)); });
}

Tween TweenSystem::Move(wf::GameObject& object, wf::vec3 to, float time) {
    wf::Ref<wf::GameObject> o = &object;
    // Shared by both closures: the first writes the start value and the second reads it. So a Move
    // delayed until an earlier one ends sets out from where that one left the object.
    auto from = std::make_shared<wf::vec3>(object.transform().localPosition);
    return Add(
        object, time,
        [o, from] {
            if (o) *from = o->transform().localPosition;
        },
        [o, from, to](float e) {
            if (!o) return;
            o->transform().localPosition = Lerp(*from, to, e);
            o->transform().Touch();
        });
}

Tween TweenSystem::Scale(wf::GameObject& object, wf::vec3 to, float time) {
    wf::Ref<wf::GameObject> o = &object;
    auto from = std::make_shared<wf::vec3>(object.transform().localScale);
    return Add(
        object, time,
        [o, from] {
            if (o) *from = o->transform().localScale;
        },
        [o, from, to](float e) {
            if (!o) return;
            o->transform().localScale = Lerp(*from, to, e);
            o->transform().Touch();
        });
}

namespace {
// Works for any widget with a color.a, and leaves the other colour channels alone. The canvas
// group has its alpha directly, so its overload builds its own closures.
template <class W>
std::pair<std::function<void()>, std::function<void(float)>> AlphaOf(W& widget, float to) {
    wf::Ref<W> w = &widget;
    auto from = std::make_shared<float>(widget.color.a);
    return {[w, from] {
                if (w) *from = w->color.a;
            },
            [w, from, to](float e) {
                if (w) w->color.a = Lerp(*from, to, e);
            }};
}
}  // namespace

Tween TweenSystem::Alpha(wf::Image& image, float to, float time) {
    auto [capture, apply] = AlphaOf(image, to);
    return Add(image.gameObject(), time, std::move(capture), std::move(apply));
}

Tween TweenSystem::Alpha(wf::Text& text, float to, float time) {
    auto [capture, apply] = AlphaOf(text, to);
    return Add(text.gameObject(), time, std::move(capture), std::move(apply));
}

Tween TweenSystem::Alpha(wf::CanvasGroup& group, float to, float time) {
    wf::Ref<wf::CanvasGroup> g = &group;
    auto from = std::make_shared<float>(group.alpha);
    return Add(
        group.gameObject(), time,
        [g, from] {
            if (g) *from = g->alpha;
        },
        [g, from, to](float e) {
            if (g) g->alpha = Lerp(*from, to, e);
        });
}

void TweenSystem::Cancel(const wf::GameObject& object) {
    // Entries are flagged, not erased: this may be called from a callback inside Tick, where
    // erasing would shift the indices of its loop.
    for (auto& s : tweens_)
        if (s->ownerAddress == &object) s->done = true;
}

bool TweenSystem::IsTweening(const wf::GameObject& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& s) { return !s->done && s->ownerAddress == &object; });
}

size_t TweenSystem::runningCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->done; }));
}

void TweenSystem::Tick(float dt) {
    const wf::TimeState& t = engine_.time();
    // Callbacks may add tweens (seen by index, skipped as made this frame) and cancel any.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // A copy, not a reference: a callback that adds a tween can make the vector reallocate
        // while this state is still in use.
        std::shared_ptr<detail::TweenState> s = tweens_[i];
        if (s->done || s->madeInFrame == t.frameCount) continue;
        // With its owner gone, the tween ends without a completion callback.
        if (!s->owner) {
            s->done = true;
            continue;
        }
        Advance(*s, s->unscaled ? t.unscaledDeltaTime : dt);
    }
    // Releases the list's hold on the finished states, after which their handles expire.
    std::erase_if(tweens_, [](const auto& s) { return s->done; });
}

void TweenSystem::ObjectRemoved(wf::GameObject& object) {
    // Once flagged, these tweens cannot be taken for those of a later object at the same address.
    Cancel(object);
}

}  // namespace tween
