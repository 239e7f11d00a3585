/*
 * Splits each frame's wall time into phases and keeps enough history to report where the time
 * went. A frame runs from BeginFrame through Split, EndSystem and EndPhase calls to EndFrame.
 * These share one time mark that moves forward at each reading, so every stretch is charged once,
 * to the phase that ends next. EndFrame folds the phases into running sums, a total per frame and
 * a short list of the slowest frames, which Report turns into text.
 */
#include "engine/FrameProfile.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace wf {

const char* FrameProfile::PhaseName(Phase phase) {
    // Indexed by the phase's value, so the order must follow the enumeration.
    static constexpr const char* kNames[kPhaseCount] = {
        "scene load", "pointer", "Start",      "fixed steps", "Update",       "sequences",
        "invokes",    "systems", "LateUpdate", "render",      "end of frame", "cleanup"};
    return phase < kPhaseCount ? kNames[phase] : "?";
}

double FrameProfile::Lap() {
    const Clock::time_point now = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - mark_).count();
    mark_ = now;
    return ms;
}

void FrameProfile::BeginFrame() {
    current_.phaseMs.fill(0);
    phaseSoFar_ = 0;
    mark_ = Clock::now();
}

void FrameProfile::EndPhase(Phase phase) {
    // Adds rather than assigns, so a phase ended twice in a frame keeps both parts. After a Split
    // of 2 ms and a system of 3 ms, a last lap of 1 ms charges 6 ms.
    current_.phaseMs[phase] += phaseSoFar_ + Lap();
    phaseSoFar_ = 0;
}

void FrameProfile::Split() {
    phaseSoFar_ += Lap();
}

void FrameProfile::EndSystem(const std::string& name) {
    const double ms = Lap();
    phaseSoFar_ += ms;
    // Systems are matched by name, so two with the same name share one sum.
    auto it = std::find_if(systems_.begin(), systems_.end(),
                           [&](const SystemTime& s) { return s.name == name; });
    if (it == systems_.end()) it = systems_.insert(systems_.end(), SystemTime{name, 0});
    it->sumMs += ms;
}

void FrameProfile::EndFrame(uint64_t frame, double simTime, const std::string& scene,
                            bool sceneLoad) {
    // Time after the last EndPhase is in no phase and so not in the total.
    double total = 0;
    for (size_t i = 0; i < kPhaseCount; ++i) {
        total += current_.phaseMs[i];
        phaseSum_[i] += current_.phaseMs[i];
    }
    totals_.push_back(static_cast<float>(total));
    built_.push_back(sceneLoad);
    if (slowest_.size() < keep_ || (keep_ > 0 && total > slowest_.back().totalMs)) {
        current_.frame = frame;
        current_.simTime = simTime;
        current_.scene = scene;
        current_.sceneLoad = sceneLoad;
        current_.totalMs = total;
        // The list runs from slowest to fastest, and a tie goes after its equals. Keeping 3 of 9,
        // 7, 5, a new 7 gives 9, 7, 7, 5 and the 5 drops out.
        auto at = std::upper_bound(slowest_.begin(), slowest_.end(), total,
                                   [](double t, const Frame& f) { return t > f.totalMs; });
        slowest_.insert(at, current_);
        if (slowest_.size() > keep_) slowest_.pop_back();
    }
}

double FrameProfile::PercentileMs(double p, bool skipLoads) const {
    std::vector<float> v;
    v.reserve(totals_.size());
    for (size_t i = 0; i < totals_.size(); ++i)
        if (!skipLoads || !built_[i]) v.push_back(totals_[i]);
    if (v.empty()) return 0;
    // Nearest rank: the value at or below which p percent of the frames lie.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * v.size());
    // Ranks count from 1. With 10 frames, p 50 gives rank 5, index 4; p 0 gives rank 0, which must
    // not wrap below zero.
    const size_t k = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    std::nth_element(v.begin(), v.begin() + k, v.end());
    return v[k];
}

double FrameProfile::MaxMs(bool skipLoads) const {
    double m = 0;
    for (size_t i = 0; i < totals_.size(); ++i)
        if (!skipLoads || !built_[i]) m = std::max(m, static_cast<double>(totals_[i]));
    return m;
}

std::string FrameProfile::Report(double budgetMs) const {
    std::string out;
    if (totals_.empty()) return "frames: none timed\n";
    size_t over = 0;
    for (size_t i = 0; i < totals_.size(); ++i) over += !built_[i] && totals_[i] > budgetMs;
    out += fmt::format(
        "frames: {} timed, median {:.3f} ms, p99 {:.3f} ms, slowest {:.3f} ms ({:.3f} ms without "
        "scene loads); {} frames over {:.1f} ms outside scene loads\n",
        totals_.size(), PercentileMs(50), PercentileMs(99), MaxMs(), MaxMs(true), over, budgetMs);
    double sum = 0;
    for (double s : phaseSum_) sum += s;
    out += "time went to:";
    for (size_t i = 0; i < kPhaseCount; ++i) {
        if (phaseSum_[i] <= 0 || sum <= 0) continue;
        out += fmt::format(" {} {:.1f}%", PhaseName(static_cast<Phase>(i)),
                           100.0 * phaseSum_[i] / sum);
    }
    out += "\n";
    if (!systems_.empty() && sum > 0) {
        std::vector<SystemTime> sorted = systems_;
        std::sort(sorted.begin(), sorted.end(),
                  [](const SystemTime& a, const SystemTime& b) { return a.sumMs > b.sumMs; });
        out += "systems:";
        // A system's time is also inside a phase, so these shares overlap the phase shares above.
        for (const SystemTime& s : sorted)
            out += fmt::format(" {} {:.1f}%", s.name, 100.0 * s.sumMs / sum);
        out += "\n";
    }
    for (const Frame& f : slowest_) {
        out += fmt::format("slow frame {} at {:.2f} s in {}{}: {:.3f} ms =", f.frame, f.simTime,
                           f.scene, f.sceneLoad ? " (scene load)" : "", f.totalMs);
        // Tiny phases are left out, so the parts may add up to less than the total.
        for (size_t i = 0; i < kPhaseCount; ++i)
            if (f.phaseMs[i] >= 0.01)
                out += fmt::format(" {} {:.2f}", PhaseName(static_cast<Phase>(i)), f.phaseMs[i]);
        out += "\n";
    }
    return out;
}

}  // namespace wf
