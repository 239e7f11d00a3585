/*
 * Runs a controller's state machine for one object. Advance first has Resolve bring the current
 * state in line with the assigned controller, then takes at most one transition, then moves the
 * clip time and, if asked, the object. Play and the transitions switch through Enter, which sets
 * the state's name, a time of 0 and the owning controller together. The state is held by name and
 * looked up again at each step, so it carries over to another controller that has a state of that
 * name.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/AnimationSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace wf {

std::set<std::string, std::less<>> Animator::warned_;

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("applyRootMotion", &Animator::applyRootMotion);
    t.op("Play", &Animator::Play);
    TypeRegistry::AddStaticReset(&Animator::ResetWarnings);
}

void Animator::ResetWarnings() {
    warned_.clear();
}

void Animator::WarnOnce(std::string_view what, std::string_view name) const {
    // Scripts repeat their calls every frame; one line per mistake is enough.
    const std::string path = gameObject().Path();
    // With a controller its name is the key, so many objects sharing it log a mistake once;
    // without one, the path after '@' keeps the warning per object.
    const std::string key =
        fmt::format("{}\n{}\n{}", controller ? controller->name : "@" + path, what, name);
    if (!warned_.insert(key).second) return;
    if (controller) {
        Log::Warning(fmt::format("Animator on '{}': controller '{}' has no {} '{}'", path,
                                 controller->name, what, name));
    } else {
        Log::Warning(
            fmt::format("Animator on '{}' has no controller; {} '{}' ignored", path, what, name));
    }
}

bool Animator::KnowsParameter(std::string_view name) const {
    if (!controller) return false;
    return std::find(controller->parameters.begin(), controller->parameters.end(), name) !=
           controller->parameters.end();
}

void Animator::SetBool(std::string_view name, bool value) {
    if (!KnowsParameter(name)) return WarnOnce("parameter", name);
    auto it = bools_.find(name);
    if (it == bools_.end()) {
        bools_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    if (!KnowsParameter(name)) {
        WarnOnce("parameter", name);
        return false;
    }
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

bool Animator::HasState(std::string_view stateName) const {
    return controller && controller->FindState(stateName);
}

const std::string& Animator::currentStateName() const {
    // Returned by reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    if (!controller) return none;
    if (stateOf_ == controller && !state_.empty()) return state_;
    // Not yet run with this controller: what the next step will settle on.
    return controller->FindState(state_) ? state_ : controller->defaultState;
}

bool Animator::IsInState(std::string_view stateName) const {
    const std::string& s = currentStateName();
    return !s.empty() && s == stateName;
}

const AnimatorController::State* Animator::currentState() const {
    return controller ? controller->FindState(currentStateName()) : nullptr;
}

const AnimationClip* Animator::currentClip() const {
    const AnimatorController::State* s = currentState();
    return s ? s->clip : nullptr;
}

float Animator::normalizedTime() const {
    const AnimationClip* clip = currentClip();
    if (!clip || clip->length <= 0) return 0;
    return time_ / clip->length;
}

void Animator::Enter(const AnimatorController::State& s) {
    state_ = s.name;
    time_ = 0;
    stateOf_ = controller;
}

const AnimatorController::State* Animator::Resolve() {
    if (!controller) {
        state_.clear();
        stateOf_ = nullptr;
        return nullptr;
    }
    const AnimatorController::State* s = controller->FindState(state_);
    if (!s) {
        // A new controller without the old state (or none yet): start over at its default.
        s = controller->FindState(controller->defaultState);
        if (!s) return nullptr;
        Enter(*s);
    }
    // A new controller with a state of the same name carries on from the time already played.
    stateOf_ = controller;
    return s;
}

void Animator::Play(const std::string& stateName) {
    const AnimatorController::State* s = controller ? controller->FindState(stateName) : nullptr;
    if (!s) return WarnOnce("state", stateName);
    // While the animator is off, the choice has to outlast OnEnable, which would otherwise clear
    // it and start the default state.
    if (!live_) keepStateOnEnable_ = true;
    if (stateOf_ == controller && state_ == stateName) {
        const AnimationClip* clip = s->clip;
        const bool ended = clip && !clip->loop && time_ >= clip->length;
        if (!ended) return;
    }
    Enter(*s);
}

void Animator::OnEnable() {
    live_ = true;
    AnimationSystem::Of(gameObject().engine()).Add(*this);
    if (keepStateOnEnable_) {
        keepStateOnEnable_ = false;
        return;
    }
    state_.clear();
    time_ = 0;
    Resolve();
}

void Animator::OnDisable() {
    live_ = false;
    AnimationSystem::Of(gameObject().engine()).Remove(*this);
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
    for (const AnimatorController::Condition& c : t.conditions) {
        // A parameter that was never set counts as false, so a condition that wants false holds
        // from the start. A transition without conditions always holds.
        auto it = bools_.find(c.parameter);
        const bool value = it != bools_.end() && it->second;
        if (value != c.value) return false;
    }
    return true;
}

void Animator::Advance(float dt) {
    const AnimatorController::State* s = Resolve();
    if (!s || dt <= 0) return;

    for (const AnimatorController::Transition& t : controller->transitions) {
        // "Any" skips a transition into the present state, or a bool that stays true would restart
        // it each frame. A transition that names the same state as source and target does re-enter
        // it, at time 0.
        const bool from = t.from == "Any" ? t.to != state_ : t.from == state_;
        if (!from || !Holds(t)) continue;
        if (const AnimatorController::State* to = controller->FindState(t.to)) {
            Enter(*to);
            // The new state gets the whole of this frame's dt.
            s = to;
        }
        break;
    }

    const AnimationClip* clip = s->clip;
    if (!clip) return;
    const float advance = dt * speed * s->speed;
    float played = advance;  // clip seconds that moved the root
    if (clip->loop) {
        time_ += advance;
        // Forward time is not wrapped, since normalizedTime counts the loops by it. Only a
        // negative time is brought back: -0.25 in a clip of length 1 becomes 0.75.
        if (time_ < 0 && clip->length > 0) time_ = std::fmod(time_, clip->length) + clip->length;
    } else {
        const float next = std::clamp(time_ + advance, 0.0f, clip->length);
        // Root motion counts only the time really played: at 0.9 of a clip of length 1, an advance
        // of 0.3 gives 0.1, and the steps after it give 0.
        played = next - time_;
        time_ = next;
    }
    if (applyRootMotion && played != 0 && clip->velocity != vec3(0.0f)) {
        Transform& tr = transform();
        tr.SetPosition(tr.position() + tr.rotation() * (clip->velocity * played));
    }
}

}  // namespace wf
