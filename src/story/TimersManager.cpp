#include "story/TimersManager.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Tessaly::Utilities::Timer {

wf::Ref<TimersManager> TimersManager::instance;

TimersManager* TimersManager::Live() {
    TimersManager* m = instance.get();
    // A manager whose object is on its way out takes no more timers.
    return m && !m->destroyPending() ? m : nullptr;
}

TimersManager& TimersManager::Instance() {
    if (TimersManager* m = Live()) return *m;
    wf::Engine& engine = wf::Engine::Current();
    // One placed in a scene whose Awake has not run yet (asked for earlier in the same load)
    // serves: making another would leave two.
    if (auto* placed = engine.FindObjectOfType<TimersManager>();
        placed && !placed->destroyPending()) {
        instance = placed;
        engine.DontDestroyOnLoad(&placed->gameObject());
        return *placed;
    }
    wf::GameObject* object = engine.CreateObject("~Timer");
    auto* made = object->AddComponent<TimersManager>();
    instance = made;
    made->timers.clear();
    engine.DontDestroyOnLoad(object);
    return *made;
}

std::shared_ptr<Timer> TimersManager::Add(std::shared_ptr<Timer> timer) {
    if (timer) Instance().timers.push_back(timer);
    return timer;
}

int TimersManager::TimersCount() {
    TimersManager* m = Live();
    return m ? static_cast<int>(m->timers.size()) : 0;
}

void TimersManager::Awake() {
    // One placed in a scene serves as the manager when there is none yet. A later copy (its
    // scene opened again) gives way: the live one holds the running timers.
    TimersManager* live = Live();
    if (live && live != this) {
        gameObject().engine().Destroy(this);
        return;
    }
    instance = this;
    gameObject().engine().DontDestroyOnLoad(&gameObject());
}

void TimersManager::Update() {
    // A failing update action or timed callback ends this frame's pass; the game goes on and the
    // timers left are ticked again next frame.
    try {
        Pass();
    } catch (const std::exception& e) {
        wf::Log::Error(fmt::format("A timer failed: {}", e.what()));
    } catch (...) {
        wf::Log::Error("A timer failed");
    }
}

void TimersManager::Pass() {
    const wf::TimeState& time = gameObject().engine().time();
    const float scaled = time.deltaTime;
    const float unscaled = time.unscaledDeltaTime;
    // Newest first and by index: timers added by a callback land behind the walk and wait for
    // the next frame, and removing the current one never skips another.
    for (size_t i = timers.size(); i-- > 0;) {
        if (i >= timers.size()) continue;
        std::shared_ptr<Timer> timer = timers[i];
        if (!timer) {
            timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        timer->Tick(timer->UsesUnscaledTime() ? unscaled : scaled);
        if (timer->IsFinished() && i < timers.size() && timers[i] == timer)
            timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TimersManager::Reflect(wf::TypeBuilder<TimersManager>& t) {
    t.staticField("instance", &TimersManager::instance);
    wf::TypeRegistry::AddStaticReset([] { instance.reset(); });
}

}  // namespace Tessaly::Utilities::Timer
