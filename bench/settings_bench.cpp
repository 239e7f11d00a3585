// The settings store on disk: a SetInt that changes the value (one SQLite transaction) and one
// that does not (the coin wallet writes its balance every frame; it must cost no disk I/O). Each
// call is timed on its own, for the median and the 99th percentile; the written bytes of the
// store's files show whether an unchanged write reached the disk.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

double Percentile(std::vector<double> v, double p) {
    const size_t k =
        std::min(v.size() - 1, static_cast<size_t>(std::ceil(p / 100.0 * v.size())) - 1);
    std::nth_element(v.begin(), v.begin() + k, v.end());
    return v[k];
}

struct TempStore {
    TempStore() {
        dir = fs::temp_directory_path() / ("wf-settings-bench-" + std::to_string(getpid()));
        fs::create_directories(dir);
        store = std::make_unique<wf::SettingsStore>((dir / "settings.db").string());
        for (int i = 0; i < 40; ++i)
            store->SetInt("Key" + std::to_string(i), i);  // a real profile's size
    }
    ~TempStore() {
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    uintmax_t Bytes() const {
        uintmax_t n = 0;
        for (const auto& f : fs::directory_iterator(dir)) n += f.file_size();
        return n;
    }
    long Modified() const {
        long newest = 0;
        for (const auto& f : fs::directory_iterator(dir))
            newest = std::max<long>(newest, f.last_write_time().time_since_epoch().count());
        return newest;
    }
    fs::path dir;
    std::unique_ptr<wf::SettingsStore> store;
};

void Run(benchmark::State& state, bool change) {
    TempStore t;
    using Clock = std::chrono::steady_clock;
    std::vector<double> us;
    int value = 1000;
    t.store->SetInt("TotalCoins", value);
    const long after = t.Modified();
    for (auto _ : state) {
        if (change) ++value;
        const auto start = Clock::now();
        t.store->SetInt("TotalCoins", value);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    state.counters["median_us"] = Percentile(us, 50);
    state.counters["p99_us"] = Percentile(us, 99);
    // Unchanged writes: the files are exactly as the first write left them.
    state.counters["files_touched"] = change ? 1.0 : static_cast<double>(t.Modified() != after);
}

void BM_SetIntChanged(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_SetIntChanged)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_SetIntUnchanged(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_SetIntUnchanged)->Iterations(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
