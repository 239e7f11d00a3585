// The full town as a level plays it: the physics step and the crowd update of "MainScene" with
// every walking character of the town, and the whole headless frame around them.
#include <cstdio>

#include <benchmark/benchmark.h>

#include "app/GameSetup.h"
#include "engine/Engine.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavigationSystem.h"
#include "engine/PhysicsWorld.h"
#include "engine/SettingsStore.h"

namespace {

// One loaded town per benchmark, warmed up so the walkers are under way.
struct Town {
    Town() {
        wf::RegisterAllTypes();
        engine.settings().SetInt("Introduction", 1);
        engine.settings().SetInt("Level", 1);
        if (!engine.LoadSceneNow("MainScene")) std::fprintf(stderr, "MainScene did not load\n");
        engine.RunSeconds(3);
        walkers = static_cast<int>(engine.FindObjectsOfType<wf::NavMeshAgent>().size());
    }
    wf::Engine engine;
    int walkers = 0;
};

void BM_TownPhysicsStep(benchmark::State& state) {
    Town town;
    auto* physics = town.engine.GetSystem<wf::PhysicsWorld>();
    for (auto _ : state) physics->FixedStep(0.02f);
    state.counters["walkers"] = town.walkers;
}
BENCHMARK(BM_TownPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_TownCrowdUpdate(benchmark::State& state) {
    Town town;
    auto* navigation = town.engine.GetSystem<wf::NavigationSystem>();
    for (auto _ : state) navigation->Tick(1.0f / 60.0f);
    state.counters["walkers"] = town.walkers;
}
BENCHMARK(BM_TownCrowdUpdate)->Unit(benchmark::kMicrosecond);

void BM_TownFrame(benchmark::State& state) {
    Town town;
    for (auto _ : state) town.engine.Frame(1.0f / 60.0f);
    state.counters["walkers"] = town.walkers;
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
