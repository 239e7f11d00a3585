// Scene loads from disk, as the game does them: synchronous (read, parse, check, build, wake) and
// asynchronous (read and parse on the worker thread, built at the next frame). "MainScene"
// includes the navigation mesh build. Each repetition loads into a fresh engine (the assets are
// already read: they are loaded once per process). As in the game, a load after the first finds
// the scene's parse and navigation mesh kept; BM_LoadSyncCold forgets both before each load.
// BM_LoadSyncBaked forgets them too but has the mesh baked in a cache folder, as a fresh start of
// the game after the first finds it.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/GameSetup.h"
#include "engine/Engine.h"
#include "engine/NavMesh.h"
#include "engine/NavigationSystem.h"
#include "engine/SceneLibrary.h"
#include "engine/SettingsStore.h"

namespace {

const char* const kScenes[] = {"SplashScreen", "MainMenu", "InAppurchase", "LevelSelector",
                               "MainScene"};

void Prepare(wf::Engine& engine) {
    engine.settings().SetInt("Introduction", 1);
    engine.settings().SetInt("Level", 0);
}

// One synchronous load of `scene` on a fresh engine, timed only around the load; `ready` readies
// the engine (and the caches) before it.
template <class Ready>
void LoadOnce(benchmark::State& state, const char* scene, bool timed, Ready ready) {
    if (timed) state.PauseTiming();
    auto engine = std::make_unique<wf::Engine>();
    Prepare(*engine);
    ready(*engine);
    if (timed) state.ResumeTiming();
    const bool ok = engine->LoadSceneNow(scene);
    if (timed) state.PauseTiming();
    if (!ok) state.SkipWithError(engine->lastLoadError().c_str());
    engine.reset();  // the engine's teardown is not the load's
    if (timed) state.ResumeTiming();
}

void BM_LoadSync(benchmark::State& state) {
    wf::RegisterAllTypes();
    const char* scene = kScenes[state.range(0)];
    state.SetLabel(scene);
    for (auto _ : state) LoadOnce(state, scene, true, [](wf::Engine&) {});
}
BENCHMARK(BM_LoadSync)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_LoadSyncCold(benchmark::State& state) {
    wf::RegisterAllTypes();
    const char* scene = kScenes[state.range(0)];
    state.SetLabel(scene);
    for (auto _ : state)
        LoadOnce(state, scene, true, [](wf::Engine&) {
            wf::SceneLibrary::ForgetParses();
            wf::NavMesh::ForgetBuilds();
        });
}
BENCHMARK(BM_LoadSyncCold)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_LoadSyncBaked(benchmark::State& state) {
    wf::RegisterAllTypes();
    const char* scene = kScenes[state.range(0)];
    state.SetLabel(scene);
    std::string folder =
        (std::filesystem::temp_directory_path() / "wrenfield-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    auto ready = [&](wf::Engine& engine) {
        engine.GetSystem<wf::NavigationSystem>()->SetCacheFolder(folder);
        wf::SceneLibrary::ForgetParses();
        wf::NavMesh::ForgetBuilds();
    };
    LoadOnce(state, scene, false, ready);  // the first start bakes the mesh
    for (auto _ : state) LoadOnce(state, scene, true, ready);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_LoadSyncBaked)->Arg(4)->Unit(benchmark::kMillisecond);

// From the request to the frame the scene goes live in, the frames in between included (they run
// back to back here, so "frames" only shows that the game went on while the worker parsed).
void BM_LoadAsync(benchmark::State& state) {
    wf::RegisterAllTypes();
    const char* scene = kScenes[state.range(0)];
    state.SetLabel(scene);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<wf::Engine>();
        Prepare(*engine);
        engine->SetDeterministicLoads(false);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        auto load = engine->LoadSceneAsync(scene);
        int frames = 0;
        while (!load->isDone() &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            engine->Frame(1.0f / 60.0f);
            ++frames;
        }
        state.PauseTiming();
        if (!load->isDone() || load->failed()) state.SkipWithError("the load failed");
        state.counters["frames"] = frames;
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAsync)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
