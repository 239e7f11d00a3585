/*
 * Keeps events in memory and, when a file is set, appends them to it, next to a dependency check
 * that reports a preset status from a worker thread. One mutex guards the path, the status and the
 * events; it is released before file writing and before the caller's function runs. The worker
 * thread itself is not under that mutex, and WaitForCheck joins it before it is replaced or
 * destroyed.
 */
#include "platform/analytics/AnalyticsService.h"

#include <cstdio>
#include <memory>

#include <fmt/format.h>

#include "engine/Log.h"

namespace analytics {

const char* StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "UnavailableOther";
}

AnalyticsService& AnalyticsService::Of(wf::Engine& engine) {
    if (auto* service = engine.GetSystem<AnalyticsService>()) return *service;
    auto service = std::make_unique<AnalyticsService>();
    // Taken before the pointer is moved away; the object itself stays where it is on the heap.
    AnalyticsService& ref = *service;
    engine.AddSystem(std::move(service));
    return ref;
}

AnalyticsService::~AnalyticsService() {
    WaitForCheck();
}

void AnalyticsService::SetEventFile(std::string path) {
    std::lock_guard lock(mutex_);
    file_ = std::move(path);
}

void AnalyticsService::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then) {
    // Assigning to a thread that is still joinable would terminate the program, so the previous
    // check is joined first, even if it has already finished.
    WaitForCheck();
    DependencyStatus status;
    {
        std::lock_guard lock(mutex_);
        // The status is fixed when the check starts; a later SetDependencyStatus affects only the
        // next check.
        status = status_;
    }
    check_ = std::thread([status, then = std::move(then)] {
        if (then) then(status);
    });
}

void AnalyticsService::WaitForCheck() {
    if (check_.joinable()) check_.join();
}

namespace {

// Event names are the game's own, but quote them properly all the same.
std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

}  // namespace

void AnalyticsService::LogEvent(std::string_view name) {
    std::string file;
    {
        std::lock_guard lock(mutex_);
        events_.emplace_back(name);
        // Only memory drops its oldest event here; a failed write below does not take the new one
        // back out.
        if (events_.size() > kEventsKept) events_.pop_front();
        file = file_;
    }
    if (file.empty()) return;
    const std::string line = "{\"event\":" + JsonString(name) + "}\n";
    std::FILE* f = std::fopen(file.c_str(), "a");
    const bool written = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // Buffered data may only reach the disk on closing, so a failed close counts as a failed
    // write. When the file cannot be opened, both flags are false.
    const bool closed = f && std::fclose(f) == 0;
    if (!written || !closed)
        wf::Log::Warning(fmt::format("Analytics event {} could not be written to {}", name, file));
}

std::vector<std::string> AnalyticsService::events() const {
    std::lock_guard lock(mutex_);
    return {events_.begin(), events_.end()};
}

}  // namespace analytics
