// The engine's log: plain texts at info, warning and error level. The app writes to stderr and a
// file in the data directory; tests install a LogCapture and assert on exact texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace wf {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);  // "info", "warning", "error"

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Where lines go besides captures. Both are optional; with neither, lines only reach captures.
    static void ToStderr(bool on);
    static void ToFile(const std::string& path);  // empty path closes the file
};

// Collects every line written while it lives (several may be alive at once). A capture made with
// a limit, for one that lives as long as the program, keeps at least the latest `keep` lines (at
// most twice that) and lets older ones go, taken or not.
class LogCapture {
public:
    explicit LogCapture(size_t keep = 0);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<LogLine> TakeNew();  // lines since the last call
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(), taken_ = 0; }

private:
    friend class Log;
    void Add(LogLevel level, std::string_view text);

    std::vector<LogLine> lines_;
    size_t taken_ = 0;
    size_t keep_ = 0;  // 0: every line
};

}  // namespace wf
