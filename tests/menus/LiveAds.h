// A live ad manager with every advert loaded and ready, and the simulated networks' log cleared,
// so a test sees only the requests its own scene makes.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/SceneLibrary.h"
#include "platform/adnet/AdSimulation.h"

namespace wf::test {

inline adnet::AdSimulation& StartLiveAds(Engine& engine) {
    engine.device().SetInternetReachable(true);
    adnet::AdSimulation& sim = adnet::AdSimulation::Of(engine);
    sim.settings().loadLatency = 0;
    sim.settings().initLatency = 0;
    engine.scenes().AddScene("Ads", R"({ "scene": "Ads", "objects": [
        { "name": "Ads", "components": [ { "type": "AdManager" } ] } ] })");
    engine.LoadSceneNow("Ads");  // the manager starts the networks and keeps itself across loads
    // Without latency: initialised in the first frame, loads issued in the second, filled in
    // the third.
    engine.StepFrames(3);
    sim.ClearLog();
    return sim;
}

// Whether the networks were asked to show an advert of this format ("app-open", "interstitial").
inline bool ShownFormat(const adnet::AdSimulation& sim, const std::string& format) {
    const std::vector<std::string> shown = sim.Shown();
    return std::any_of(shown.begin(), shown.end(),
                       [&](const std::string& s) { return s.rfind(format + " ", 0) == 0; });
}

}  // namespace wf::test
