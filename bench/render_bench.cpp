// Frame time of the windowed game at 1280x720 on SDL's offscreen driver: one engine frame, the
// 3D view, the canvases and the swap. Reports the median over the run's frames.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/FrontEnd.h"
#include "app/GameSetup.h"
#include "engine/Engine.h"
#include "engine/SettingsStore.h"

namespace {

void RenderFrame(benchmark::State& state, const char* scene, bool antialias) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    wf::RegisterAllTypes();
    wf::Engine engine;
    // A returning player: MainScene plays a level rather than the first-run story.
    engine.settings().SetInt("Introduction", 1);
    wf::FrontEndConfig config;
    config.fixedStep = true;
    config.sound = false;
    config.window.antialias = antialias;
    std::string error;
    std::unique_ptr<wf::FrontEnd> front = wf::FrontEnd::Open(engine, config, &error);
    if (!front) {
        state.SkipWithError(("no OpenGL window: " + error).c_str());
        return;
    }
    static bool told = false;
    if (!told) {
        std::printf("GL renderer: %s (%s video driver)\n", front->window().glRenderer().c_str(),
                    front->window().videoDriver().c_str());
        told = true;
    }
    if (!engine.LoadSceneNow(scene)) {
        state.SkipWithError(engine.lastLoadError().c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) front->Tick();  // past the first frames' font baking

    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        front->Tick();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["p90_ms"] = ms.empty() ? 0 : ms[ms.size() * 9 / 10];
    state.counters["max_ms"] = ms.empty() ? 0 : ms.back();
    state.counters["cameras"] = front->renderStats().cameras;
    state.counters["shapes"] = front->renderStats().drawn;
    state.counters["culled"] = front->renderStats().culled;
}

BENCHMARK_CAPTURE(RenderFrame, SplashScreen, "SplashScreen", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderFrame, MainMenu, "MainMenu", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderFrame, MainScene, "MainScene", true)->Unit(benchmark::kMillisecond);
// Without multisampling, which a software renderer pays for in full.
BENCHMARK_CAPTURE(RenderFrame, MainScene_NoAA, "MainScene", false)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
