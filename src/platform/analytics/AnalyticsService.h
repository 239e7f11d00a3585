// The analytics service of one engine: a dependency check that finishes on a worker thread, and
// events appended one JSON object per line to a file in the data directory. Nothing leaves the
// machine. Without a file (tests), events are only kept in memory. Memory keeps the latest
// kEventsKept events; the file keeps every one.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Engine.h"

namespace analytics {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableOther
};
const char* StatusName(DependencyStatus status);

// The standard name of the level-up event; the level number is appended to it.
inline constexpr std::string_view kEventLevelUp = "level_up";

inline constexpr size_t kEventsKept = 4096;

class AnalyticsService : public wf::EngineSystem {
public:
    // The engine's service, added on first use (outside the systems' tick).
    static AnalyticsService& Of(wf::Engine& engine);

    AnalyticsService() = default;
    ~AnalyticsService() override;  // waits for a check still running
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Where events go; the file is created on the first event and only ever appended to.
    void SetEventFile(std::string path);
    // What the next check reports (a test knob; Available unless set).
    void SetDependencyStatus(DependencyStatus status);

    // Checks (and would repair) the service's dependencies on a worker thread; `then` runs on
    // that thread with the status. A second check waits for the first to finish.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then);
    void WaitForCheck();

    // Appends {"event": NAME} to the file. A failed write logs one warning and loses only
    // this event.
    void LogEvent(std::string_view name);
    std::vector<std::string> events() const;  // the latest kEventsKept, oldest first

private:
    mutable std::mutex mutex_;
    std::string file_;
    DependencyStatus status_ = DependencyStatus::Available;
    std::deque<std::string> events_;
    std::thread check_;
};

}  // namespace analytics
