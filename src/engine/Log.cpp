/*
 * Sends each log line to the live captures and to up to two spdlog sinks, stderr and a file.
 * Everything goes through one LogState, whose mutex guards the sinks, the list of captures and the
 * lines inside each capture. Write holds that lock while it hands a line to LogCapture::Add, and
 * the reading methods of a capture take the same lock.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace wf {

namespace {

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

// One lock covers captures and sinks, so the spdlog sinks can be the unlocked (_st) kind.
struct LogState {
    std::mutex mutex;
    // Not owned: a capture enters itself in its constructor and leaves in its destructor.
    std::vector<LogCapture*> captures;  // in order of creation
    std::shared_ptr<spdlog::sinks::sink> stderrSink;
    std::shared_ptr<spdlog::sinks::sink> fileSink;
    spdlog::logger logger{"wrenfield"};

    LogState() {
        // The lowest level, so the logger itself filters nothing out.
        logger.set_level(spdlog::level::trace);
        // A line that matters is usually the last one before a crash.
        logger.flush_on(spdlog::level::trace);
    }

    // Replaces the sink in one slot and leaves the other alone; a null sink just removes the old
    // one. The caller holds the mutex, as the logger's sink list is edited in place.
    void SetSink(std::shared_ptr<spdlog::sinks::sink>& slot,
                 std::shared_ptr<spdlog::sinks::sink> sink) {
        auto& sinks = logger.sinks();
        if (slot) {
            sinks.erase(std::find(sinks.begin(), sinks.end(), slot));
        }
        slot = std::move(sink);
        if (slot) {
            sinks.push_back(slot);
        }
    }
};

// Never destroyed, so a capture or a static destructor may still log during shutdown.
LogState& State() {
    // Created on first use, so logging also works from static constructors.
    static LogState* state = new LogState;
    return *state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "error";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Captures come first and do not depend on sinks, so they record even when no output is set
    // up.
    for (LogCapture* capture : state.captures) capture->Add(level, text);
    if (!state.logger.sinks().empty()) {
        state.logger.log(ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
    }
}

void Log::ToStderr(bool on) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (on == (state.stderrSink != nullptr)) {
        return;
    }
    std::shared_ptr<spdlog::sinks::sink> sink;
    if (on) {
        sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
        sink->set_pattern("[%l] %v");
    }
    state.SetSink(state.stderrSink, std::move(sink));
}

// Replaces the current log file; an empty path just closes it. If the new file cannot be opened,
// the sink stays null and the old file is dropped as well.
void Log::ToFile(const std::string& path) {
    std::shared_ptr<spdlog::sinks::sink> sink;
    std::string failure;
    if (!path.empty()) {
        try {
            // Appends: the previous run's log is often the one someone wants to read.
            sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, false);
            sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        } catch (const std::exception& e) {
            failure = fmt::format("Cannot open log file {}: {}", path, e.what());
        }
    }
    {
        // The block ends the lock before Error below, which takes the same non-recursive mutex
        // through Write and would otherwise deadlock.
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        state.SetSink(state.fileSink, std::move(sink));
    }
    if (!failure.empty()) {
        Error(failure);
    }
}

LogCapture::LogCapture(size_t keep) : keep_(keep) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    auto& captures = state.captures;
    captures.erase(std::find(captures.begin(), captures.end(), this));
}

// Called by Write with the mutex held, so it must not lock or log itself. A limit of 0 keeps every
// line.
void LogCapture::Add(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    // Trimmed in one go when twice the limit: dropping one line per line written would move
    // the whole record every time.
    if (keep_ == 0 || lines_.size() <= 2 * keep_) return;
    // With a limit of 100, the 201st line drops 101 and leaves the newest 100.
    const size_t drop = lines_.size() - keep_;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
    // taken_ is an index into lines_ and moves with them: 150 becomes 49 when 101 are dropped. If
    // unread lines were among those dropped, it becomes 0 and TakeNew never returns them.
    taken_ = taken_ > drop ? taken_ - drop : 0;
}

std::vector<LogLine> LogCapture::TakeNew() {
    std::lock_guard lock(State().mutex);
    // Copies the lines, which stay in the record for Count and Contains.
    std::vector<LogLine> fresh(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
    taken_ = lines_.size();
    return fresh;
}

bool LogCapture::Contains(std::string_view text) const {
    // Takes no lock here, because Count takes it and the mutex cannot be locked twice.
    return Count(text) > 0;
}

// Counts lines equal to the whole text, not those containing it, and only among the lines still
// kept.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(State().mutex);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& line) { return line.text == text; }));
}

}  // namespace wf
