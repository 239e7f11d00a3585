/*
 * Simulates the part of the advert networks that runs on time: network events go through Post into
 * one queue, and Pump later runs those that are due. BeginShowing fills the single screen slot
 * and, unless a person closes the advert, posts its ending; for a person, CloseByPerson posts it.
 * Both ways lead to FinishShowing, which empties the slot and then tells the caller's function.
 * Focus changes of the device take the same queue before they reach the app-state listeners.
 */
#include "platform/adnet/SimCore.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace adnet::detail {

Core::Core(wf::Engine& e) : engine(e) {
    // The device hears the window's focus changes; listeners hear them from the pump, like every
    // other event of the network.
    focusListener_ = engine.device().AddFocusListener([this](bool foreground) {
        const AppState state = foreground ? AppState::Foreground : AppState::Background;
        Post(0, [this, state] { NotifyAppState(state); });
    });
}

Core::~Core() {
    // The device's listener captures this object, so it must be gone before the core is.
    engine.device().RemoveFocusListener(focusListener_);
}

double Core::Now() const {
    return engine.time().unscaledTime;
}

bool Core::Online() const {
    return engine.device().internetReachable();
}

double Core::ShowSeconds() const {
    return settings.player == PlayerBehaviour::CloseEarly ? settings.closeEarlySeconds
                                                          : settings.watchSeconds;
}

void Core::BeginShowing(AdFormat format, std::string unit, const void* owner,
                        std::function<void(bool watched)> end) {
    fullScreenShowing = true;
    // The id ties the posted ending to this advert. If DropShowing empties the slot and another
    // advert goes up before the old ending is due, FinishShowing finds a different id and ignores
    // it.
    const uint64_t id = ++nextScreen_;
    const bool person = settings.player == PlayerBehaviour::Person;
    screen = Screen{format, std::move(unit), Now(), settings.watchSeconds,
                    person, owner,           id,    std::move(end)};
    if (person) return;
    const bool watched = settings.player == PlayerBehaviour::Watch;
    Post(ShowSeconds(), [this, id, watched] { FinishShowing(id, watched); });
}

bool Core::CloseByPerson() {
    if (!screen || !screen->byPerson) return false;
    const uint64_t id = screen->id;
    // Judged at the press, not in the pump, so waiting for the pump adds no watched time. With
    // since 10 and watchSeconds 30, a press at 40 counts as watched; the 1e-9 absorbs rounding in
    // the subtraction.
    const bool watched = Now() - screen->since + 1e-9 >= screen->watchSeconds;
    Post(0, [this, id, watched] { FinishShowing(id, watched); });
    return true;
}

void Core::DropShowing(const void* owner) {
    if (screen && screen->owner == owner) screen.reset();
    fullScreenShowing = false;
}

void Core::FinishShowing(uint64_t id, bool watched) {
    if (!screen || screen->id != id) return;
    // The function is taken out and the slot freed before the call, so that it may put up another
    // advert without destroying itself while it runs.
    std::function<void(bool)> end = std::move(screen->end);
    screen.reset();
    fullScreenShowing = false;
    if (end) end(watched);
}

void Core::Post(double delay, std::function<void()> event) {
    queue_.push_back(Pending{Now() + std::max(0.0, delay), nextOrder_++, std::move(event)});
}

void Core::Pump() {
    const double now = Now();
    // Due events leave the queue before any of them runs, so a handler may call Post without
    // disturbing the loop.
    auto split = std::stable_partition(queue_.begin(), queue_.end(),
                                       [now](const Pending& p) { return p.due > now; });
    if (split == queue_.end()) return;
    std::vector<Pending> due(std::make_move_iterator(split), std::make_move_iterator(queue_.end()));
    queue_.erase(split, queue_.end());
    // After a long frame, events due at 1.5 and 1.2 run as 1.2, then 1.5; equal times keep the
    // order of posting.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& p : due) {
        // A failing handler is the game's fault, not the network's: the other events still come.
        try {
            p.run();
        } catch (const std::exception& e) {
            wf::Log::Error(fmt::format("Advert event handler failed: {}", e.what()));
        } catch (...) {
            wf::Log::Error("Advert event handler failed");
        }
    }
}

int Core::AddAppStateListener(std::function<void(AppState)> listener) {
    const int id = nextAppListener_++;
    appListeners_.emplace_back(id, std::move(listener));
    return id;
}

void Core::RemoveAppStateListener(int id) {
    std::erase_if(appListeners_, [id](const auto& l) { return l.first == id; });
}

void Core::NotifyAppState(AppState state) {
    // A listener may remove itself or others while it runs.
    std::vector<int> ids;
    // Ids are copied first and looked up again before each call, so a listener removed meanwhile
    // is skipped and one added meanwhile is not called.
    for (const auto& l : appListeners_) ids.push_back(l.first);
    for (int id : ids) {
        auto it = std::find_if(appListeners_.begin(), appListeners_.end(),
                               [id](const auto& l) { return l.first == id; });
        if (it == appListeners_.end()) continue;
        // A copy, because a listener that removes itself would otherwise destroy the function
        // being run.
        std::function<void(AppState)> fn = it->second;
        if (fn) fn(state);
    }
}

}  // namespace adnet::detail
