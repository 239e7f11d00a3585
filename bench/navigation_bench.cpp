// Navigation in the real town of MainScene: building its mesh, and a crowd of 30 walkers going
// back and forth between places along Main Street and into the school yard.
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameSetup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavigationSystem.h"

namespace {

using wf::vec3;

class TownScene {
public:
    TownScene() {
        wf::RegisterAllTypes();
        if (!engine_.LoadSceneNow("MainScene")) std::fprintf(stderr, "MainScene did not load\n");
    }
    wf::Engine& engine() { return engine_; }
    wf::NavigationSystem& nav() { return *engine_.GetSystem<wf::NavigationSystem>(); }

private:
    wf::LogCapture quiet_;  // the scene's own log lines stay out of the report
    wf::Engine engine_;
};

// Collecting the scene's geometry and building the mesh, as the first load of a scene does.
void BM_BuildTownMesh(benchmark::State& state) {
    TownScene town;
    for (auto _ : state) {
        wf::NavMesh::ForgetBuilds();
        town.nav().Rebuild();
    }
    state.counters["polygons"] = town.nav().mesh().polygonCount();
    state.counters["tiles"] = town.nav().mesh().tileCount();
}
BENCHMARK(BM_BuildTownMesh)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Loading the same town again: the tiles of the earlier build are reused.
void BM_RebuildTownMeshReused(benchmark::State& state) {
    TownScene town;
    for (auto _ : state) town.nav().Rebuild();
}
BENCHMARK(BM_RebuildTownMeshReused)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The mesh alone, from geometry collected once, on one thread, two (CI) and all.
void BM_BuildTownMeshThreads(benchmark::State& state) {
    TownScene town;
    wf::NavMeshGeometry geometry;
    wf::NavigationSystem::CollectGeometry(town.engine(), &geometry);
    wf::NavMeshSettings settings;
    settings.maxThreads = static_cast<int>(state.range(0));
    wf::NavMesh mesh;
    for (auto _ : state) {
        wf::NavMesh::ForgetBuilds();
        mesh.Build(geometry, settings);
    }
    state.counters["triangles"] = static_cast<double>(geometry.triangleCount());
    state.counters["blocks"] = static_cast<double>(geometry.blocks.size());
}
BENCHMARK(BM_BuildTownMeshThreads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One crowd tick (a 60 Hz frame) for 30 walkers. Each walks between two places some 30 to 60 m
// apart and turns back when it arrives, so the ticks include planning as well as steering.
void BM_Crowd30(benchmark::State& state) {
    TownScene town;
    struct Walker {
        wf::NavMeshAgent* agent;
        vec3 ends[2];
        int leg = 0;
    };
    std::vector<Walker> walkers;
    for (int k = 0; k < 30; ++k) {
        const float x = -120.0f + 8.0f * static_cast<float>(k);
        Walker w;
        w.ends[0] = vec3(x, 0.12f, k % 2 ? -5.25f : 5.25f);
        w.ends[1] = k % 3 == 0 ? vec3(2.0f + static_cast<float>(k % 5), 0.05f, 23)
                               : vec3(x + (k % 2 ? 40.0f : -40.0f), 0.12f, k % 2 ? 5.25f : -5.25f);
        wf::GameObject* o = town.engine().CreateObject("Walker");
        o->transform().SetPosition(w.ends[0]);
        w.agent = o->AddComponent<wf::NavMeshAgent>();
        w.agent->speed = 1.4f;
        w.agent->stoppingDistance = 0.3f;
        w.agent->SetDestination(w.ends[1]);
        walkers.push_back(w);
    }
    long arrivals = 0;
    for (auto _ : state) {
        town.nav().Tick(1.0f / 60.0f);
        for (Walker& w : walkers)
            if (w.agent->velocity() == vec3(0.0f) && w.agent->remainingDistance() <= 0.35f) {
                w.leg ^= 1;
                w.agent->SetDestination(w.ends[w.leg ^ 1]);
                ++arrivals;
            }
    }
    state.counters["arrivals"] = static_cast<double>(arrivals);
}
BENCHMARK(BM_Crowd30)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
