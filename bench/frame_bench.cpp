// Headless frame time of "MainScene" with each level active: every frame of a long run timed on
// its own, so the median and the 99th percentile show what a player would feel (a single slow
// frame is a visible stutter). Also how the cost grows with ten times the town's walkers and ten
// times the UI widgets.
//
// Each benchmark runs its frames once per repetition and reports them as counters:
//   median_ms, p99_ms, max_ms: per frame, from the frame after the scene was built;
//   budget_pct: the median as a share of a 60 Hz frame (16.7 ms).
// --benchmark_filter picks levels: BM_LevelFrame/5 is the stored level 5 (the sixth).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "app/GameSetup.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/NavMeshAgent.h"
#include "engine/RectTransform.h"
#include "engine/SceneLibrary.h"
#include "engine/SettingsStore.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kFrames = 10000;

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    const size_t k =
        std::min(v.size() - 1, static_cast<size_t>(std::ceil(p / 100.0 * v.size())) - 1);
    std::nth_element(v.begin(), v.begin() + k, v.end());
    return v[k];
}

// Presses OK on a level's instructions when they are up, as a player would (the level is then
// played, not paused on them).
void PressOk(wf::Engine& engine) {
    for (wf::Button* b : wf::EventSystem::ClickableButtons(engine))
        for (const std::string& op : b->onClick.BoundOperations())
            if (op == "GameManager.StartOk" && wf::EventSystem::CanClick(*b)) {
                wf::EventSystem::ClickButton(*b);
                return;
            }
}

// Times `frames` frames one by one; once a second, untimed, OK is pressed if offered.
std::vector<double> TimeFrames(wf::Engine& engine, int frames) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> ms;
    ms.reserve(frames);
    for (int i = 0; i < frames; ++i) {
        if (i % 60 == 59) PressOk(engine);
        const auto start = Clock::now();
        engine.Frame(kFrame);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return ms;
}

void Report(benchmark::State& state, const std::vector<double>& ms) {
    const double median = Percentile(ms, 50);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = Percentile(ms, 99);
    state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["budget_pct"] = 100.0 * median / kBudgetMs;
}

void StartLevel(wf::Engine& engine, int level) {
    engine.settings().SetInt("Introduction", 1);
    engine.settings().SetInt("Level", level);
    engine.settings().SetInt("SavedLevel", level);
    if (!engine.LoadSceneNow("MainScene"))
        std::fprintf(stderr, "MainScene: %s\n", engine.lastLoadError().c_str());
}

// Runs one level's scene for kFrames frames per repetition: the opening, the instructions (OK is
// pressed) and then the level with the girl standing.
void BM_LevelFrame(benchmark::State& state) {
    wf::RegisterAllTypes();
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        wf::Engine engine;
        StartLevel(engine, level);
        state.ResumeTiming();
        const std::vector<double> ms = TimeFrames(engine, kFrames);
        state.PauseTiming();
        Report(state, ms);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelFrame)->DenseRange(0, 31)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- scaling ----

// Extra townspeople: pairs walking up and down a pavement between two waypoints, as the town's own.
std::string Walkers(int count) {
    std::string objects;
    for (int i = 0; i < count; ++i) {
        const float z = i % 2 ? 6.0f : -6.0f;
        const float x = -120.0f + 240.0f * static_cast<float>(i) / static_cast<float>(count);
        const float a = x - 20, b = x + 20;
        objects += fmt::format(R"(
      {{ "name": "Walker{0}", "id": "bwalker{0}", "position": [{1}, 0, {2}],
        "components": [
          {{ "type": "SkinnedMeshRenderer", "primitive": "Capsule", "materials": ["girl2"] }},
          {{ "type": "CapsuleCollider", "radius": 0.3, "height": 1.6, "center": [0, 0.8, 0] }},
          {{ "type": "Animator", "controller": "Family" }},
          {{ "type": "NavMeshAgent", "speed": 1.4, "stoppingDistance": 0.3 }},
          {{ "type": "NavMeshTest", "agent": "@bwalker{0}:NavMeshAgent", "Destination": "@bwayB{0}", "StopingDistance": 0.5 }} ] }},
      {{ "name": "Waypoint", "id": "bwayA{0}", "position": [{3}, 0, {2}], "active": false,
        "components": [
          {{ "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0] }},
          {{ "type": "NextDestination", "Next": "@bwayB{0}", "delay": 1 }} ] }},
      {{ "name": "Waypoint", "id": "bwayB{0}", "position": [{4}, 0, {2}], "active": true,
        "components": [
          {{ "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0] }},
          {{ "type": "NextDestination", "Next": "@bwayA{0}", "delay": 1 }} ] }},)",
                               i, x, z, a, b);
    }
    if (!objects.empty()) objects.pop_back();  // the last comma
    return objects;
}

// Extra UI: a canvas of buttons, each an image with a label, as the game's own.
std::string Widgets(int count) {
    std::string children;
    for (int i = 0; i < count; ++i) {
        children += fmt::format(R"(
        {{ "name": "Widget{0}", "components": [
            {{ "type": "RectTransform", "anchoredPosition": [{1}, {2}], "size": [40, 20] }},
            {{ "type": "Image", "sprite": "panel" }},
            {{ "type": "Button" }} ],
          "children": [ {{ "name": "Label", "components": [
            {{ "type": "RectTransform", "size": [40, 20] }},
            {{ "type": "Text", "text": "W{0}", "fontSize": 12 }} ] }} ] }},)",
                                i, (i % 30) * 42 - 620, (i / 30 % 16) * 22 - 340);
    }
    if (!children.empty()) children.pop_back();
    return fmt::format(R"(
      {{ "name": "BenchCanvas", "components": [ {{ "type": "Canvas", "sortingOrder": 0 }} ],
        "children": [ {}
        ] }})",
                       children);
}

// MainScene with extra objects in a file of their own, included beside the town's people.
void AddExtras(wf::Engine& engine, const std::string& objects) {
    std::string main;
    engine.scenes().ReadFile("scenes/MainScene.json", &main);
    const std::string marker = "{ \"include\": \"main/levels/Level31.json\" },";
    const size_t at = main.find(marker);
    if (at == std::string::npos) {
        std::fprintf(stderr, "MainScene.json: no include line to add the extras after\n");
        return;
    }
    main.insert(at + marker.size(), "\n    { \"include\": \"main/BenchExtras.json\" },");
    engine.scenes().AddFile("scenes/MainScene.json", main);
    engine.scenes().AddFile("scenes/main/BenchExtras.json", "{ \"objects\": [" + objects + "\n] }");
}

int CountWidgets(wf::Engine& engine) {
    int n = 0;
    engine.Walk([&](wf::GameObject& o) {
        n += o.GetComponent<wf::RectTransform>() != nullptr;
        return true;
    });
    return n;
}

// range(0): 0 = the scene as it is, 1 = ten times the walkers, 2 = ten times the widgets, 3 = five
// times the walkers (the middle point, to tell a straight line from a curve).
void BM_TownScaling(benchmark::State& state) {
    wf::RegisterAllTypes();
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        wf::Engine engine;
        int walkers = 0, widgets = 0;
        {
            wf::Engine probe;
            StartLevel(probe, 0);
            walkers = static_cast<int>(probe.FindObjectsOfType<wf::NavMeshAgent>(true).size());
            widgets = CountWidgets(probe);
        }
        if (kind == 1) AddExtras(engine, Walkers(9 * walkers));
        if (kind == 3) AddExtras(engine, Walkers(4 * walkers));
        if (kind == 2) AddExtras(engine, Widgets(9 * widgets / 2));  // a widget here is two objects
        StartLevel(engine, 0);
        state.counters["walkers"] =
            static_cast<double>(engine.FindObjectsOfType<wf::NavMeshAgent>(true).size());
        state.counters["widgets"] = CountWidgets(engine);
        engine.RunSeconds(3);  // the walkers under way
        state.ResumeTiming();
        const std::vector<double> ms = TimeFrames(engine, kFrames / 2);
        state.PauseTiming();
        Report(state, ms);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TownScaling)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
