// Wall-clock timing of the engine's frames, for long runs (the autoplay run, benchmarks): every
// frame's total, the time of each step of the frame and of each system, and the slowest frames
// kept whole. The engine measures only while a profile is attached, so a normal run pays nothing.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace wf {

class FrameProfile {
public:
    // The steps of a frame, in the order the engine runs them.
    enum Phase {
        SceneLoad,
        Pointer,
        Starts,
        FixedSteps,
        Updates,
        Sequences,
        Invokes,
        Systems,
        LateUpdates,
        Render,
        EndOfFrame,
        Cleanup,
        kPhaseCount
    };
    static const char* PhaseName(Phase phase);

    struct Frame {
        uint64_t frame = 0;
        double simTime = 0;  // scaled seconds at the frame's start
        std::string scene;
        bool sceneLoad = false;  // a scene was built in it, or its headless parse awaited
        double totalMs = 0;
        std::array<double, kPhaseCount> phaseMs{};
    };

    explicit FrameProfile(size_t keepSlowest = 10) : keep_(keepSlowest) {}

    // ---- called by the engine ----
    void BeginFrame();
    void EndPhase(Phase phase);
    // Around one system's FixedStep or Tick inside a phase: Split before it, EndSystem after.
    void Split();
    void EndSystem(const std::string& name);
    void EndFrame(uint64_t frame, double simTime, const std::string& scene, bool sceneLoad);

    // ---- results ----
    size_t frames() const { return totals_.size(); }
    const std::vector<float>& totalsMs() const { return totals_; }
    // Percentile (0..100) of the frame totals; with `skipLoads`, the frames of scene loads are
    // left out.
    double PercentileMs(double p, bool skipLoads = false) const;
    double MaxMs(bool skipLoads = false) const;
    const std::vector<Frame>& slowest() const { return slowest_; }  // slowest first
    // Lines for a person: the spread of frame times, where the time went on average, and the
    // slowest frames with their steps.
    std::string Report(double budgetMs = 1000.0 / 60.0) const;

private:
    using Clock = std::chrono::steady_clock;
    double Lap();

    size_t keep_;
    Clock::time_point mark_{};
    Frame current_{};
    std::vector<float> totals_;
    std::vector<bool> built_;
    std::array<double, kPhaseCount> phaseSum_{};
    struct SystemTime {
        std::string name;
        double sumMs = 0;
    };
    std::vector<SystemTime> systems_;
    double phaseSoFar_ = 0;  // time already measured of the phase running
    std::vector<Frame> slowest_;
};

}  // namespace wf
