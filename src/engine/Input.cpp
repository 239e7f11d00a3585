#include "engine/Input.h"

namespace wf {

void Input::BeginFrame() {
    for (auto& [name, s] : buttons_) Step(s);
    for (auto& [name, s] : keys_) Step(s);
    Step(pointerButton_);
}

void Input::Step(State& s) {
    // The "since" flags keep a tap that came and went between frames from being lost.
    s.down = (s.held && !s.frameHeld) || s.pressedSince;
    s.up = (!s.held && s.frameHeld) || s.releasedSince;
    s.frameHeld = s.held;
    s.pressedSince = s.releasedSince = false;
}

float Input::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::SetAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        axes_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

bool Input::anyKeyDown() const {
    for (auto& [name, s] : keys_)
        if (s.down) return true;
    return false;
}

void Input::ReleaseAll() {
    for (auto& [name, s] : buttons_) Write(s, false);
    for (auto& [name, s] : keys_) Write(s, false);
    Write(pointerButton_, false);
    for (auto& [name, v] : axes_) v = 0;
}

const Input::State& Input::Read(const Table& table, std::string_view name) {
    static const State released;
    auto it = table.find(name);
    return it == table.end() ? released : it->second;
}

void Input::Write(Table& table, std::string_view name, bool held) {
    auto it = table.find(name);
    if (it == table.end()) {
        if (!held) return;  // releasing what was never pressed changes nothing
        it = table.emplace(std::string(name), State{}).first;
    }
    Write(it->second, held);
}

void Input::Write(State& s, bool held) {
    // Writers may repeat the same state every frame; only a change makes an edge.
    if (s.held == held) return;
    s.held = held;
    if (held) {
        s.pressedSince = true;
    } else {
        s.releasedSince = true;
    }
}

}  // namespace wf
