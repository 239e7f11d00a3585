// A soak: autoplay runs back to back in one process on one engine, each from a fresh profile,
// followed by the level controller's restart, next and home paths. After each run it prints the
// resident memory and the count of live objects and components, at the same point (the main
// menu, settled); both must stay flat from run to run. Resident memory is shown twice, before and
// after handing the allocator's free pages back (malloc_trim), next to the bytes the heap holds
// for live allocations: growth in the heap column is memory the code keeps, growth that trimming
// takes away is only the allocator's. With --no-trim the allocator keeps its pages, as in the
// game, and the trimmed column shows "-".
//
//   build/soak [RUNS=10] [SIMULATED SECONDS PER AUTOPLAY=240] [--no-trim]
//
// Exits 1 when the live count after the last run is above the one after the first run.
#include <malloc.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/Autopilot.h"
#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SettingsStore.h"
#include "levels/GameManager.h"

namespace {

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

// Bytes of the heap handed out and not yet freed, small blocks and mapped ones alike.
long HeapInUseKiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

GameManager* Controller(wf::Engine& engine) {
    const auto found = engine.FindObjectsOfType<GameManager>();
    return found.empty() ? nullptr : found.front();
}

// Starts a level, then restarts it, goes on to the next and back home, a few seconds in each.
bool LevelPaths(wf::Engine& engine, int level) {
    wf::SettingsStore& store = engine.settings();
    store.SetInt("Introduction", 1);
    store.SetInt("Level", level);
    if (!engine.LoadSceneNow("MainScene")) return false;
    engine.RunSeconds(5);
    for (void (GameManager::*path)() :
         {&GameManager::Restart, &GameManager::NextLevel, &GameManager::Home}) {
        GameManager* gm = Controller(engine);
        if (!gm) return false;
        (gm->*path)();
        engine.RunSeconds(5);
    }
    return engine.activeSceneName() != "MainScene";
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 10;
    double seconds = 240;
    bool trim = true;
    const char* usage = "usage: soak [RUNS=10] [SIMULATED SECONDS PER AUTOPLAY=240] [--no-trim]\n";
    for (int i = 1, positional = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-trim") {
            trim = false;
            continue;
        }
        char* end = nullptr;
        const double value = std::strtod(arg.c_str(), &end);
        const bool whole = positional > 0 || (value <= 1e6 && value == static_cast<int>(value));
        if (arg.empty() || *end != '\0' || value <= 0 || !whole || positional > 1) {
            std::fprintf(stderr, "soak: bad argument \"%s\"\n%s", arg.c_str(), usage);
            return 2;
        }
        if (positional++ == 0) {
            runs = static_cast<int>(value);
        } else {
            seconds = value;
        }
    }
    wf::RegisterAllTypes();
    wf::Engine engine;
    size_t firstLive = 0;
    size_t lastLive = 0;
    std::printf(
        "run  autoplay                         paths  rss_kib  trimmed  heap_kib  live_objects\n");
    for (int run = 1; run <= runs; ++run) {
        engine.settings().DeleteAll();
        if (!engine.LoadSceneNow("SplashScreen")) {
            std::fprintf(stderr, "soak: %s\n", engine.lastLoadError().c_str());
            return 2;
        }
        std::ostringstream reports;
        int status = 0;
        {
            wf::Autopilot pilot(engine, reports);
            wf::AddGameStrategies(pilot);
            status = pilot.RunHeadless(seconds);
        }
        const bool paths = LevelPaths(engine, 1 + (run - 1) % 3);
        // Compare like with like: the main menu, settled.
        engine.LoadSceneNow("MainMenu");
        engine.RunSeconds(2);
        lastLive = wf::Object::LiveCount();
        if (run == 1) firstLive = lastLive;
        std::fprintf(stderr, "%s", reports.str().c_str());
        std::string summary = reports.str();
        if (const size_t cut = summary.find('\n'); cut != std::string::npos) summary.resize(cut);
        if (summary.size() > 32) summary.resize(32);
        const long rss = ResidentKiB();
        const long heap = HeapInUseKiB();
        std::string trimmed = "-";
        if (trim) {
            malloc_trim(0);
            trimmed = std::to_string(ResidentKiB());
        }
        std::printf("%3d  %-32s %-5s  %7ld  %7s  %8ld  %12zu   (autoplay status %d)\n", run,
                    summary.c_str(), paths ? "ok" : "FAIL", rss, trimmed.c_str(), heap, lastLive,
                    status);
        std::fflush(stdout);
    }
    return lastLive > firstLive ? 1 : 0;
}
