/*
 * Exercises the log through its three outlets: in-memory captures, stderr and a file. Outlets are
 * switched through static Log calls and so outlast a test; the stderr and reopen tests turn theirs
 * off again before reading what was written. A LogCapture hears lines from its construction to its
 * destruction. The helpers reduce captured lines to level and text for comparison, and TempDir
 * gives the file tests a folder that is removed afterwards.
 */
#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

namespace wf {
namespace {

namespace fs = std::filesystem;

using Entry = std::pair<LogLevel, std::string>;

// Keeps level and text alone, so expected values can be written as plain pairs.
std::vector<Entry> Entries(const std::vector<LogLine>& lines) {
    std::vector<Entry> out;
    for (const LogLine& line : lines) {
        out.emplace_back(line.level, line.text);
    }
    return out;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // An empty or unopened file inserts nothing and leaves the result an empty string, so a
    // missing log shows up as a failed comparison rather than an exception.
    text << in.rdbuf();
    return text.str();
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "wf-log-XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why the pattern is a mutable string
        // and is stored only after the call.
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed";
        }
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload does not throw; an exception leaving a destructor would end the
        // test program.
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(LogTest, CaptureRecordsLevelAndText) {
    LogCapture log;
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    Log::Write(LogLevel::Warning, "four");
    const std::vector<Entry> expected = {{LogLevel::Info, "one"},
                                         {LogLevel::Warning, "two"},
                                         {LogLevel::Error, "three"},
                                         {LogLevel::Warning, "four"}};
    EXPECT_EQ(Entries(log.lines()), expected);
    EXPECT_STREQ(LogLevelName(LogLevel::Info), "info");
    EXPECT_STREQ(LogLevelName(LogLevel::Warning), "warning");
    EXPECT_STREQ(LogLevelName(LogLevel::Error), "error");
}

TEST(LogTest, ContainsAndCountMatchWholeLinesOnly) {
    LogCapture log;
    Log::Info("Level is Locked");
    Log::Warning("Level is Locked");
    Log::Info("Level is Locked!");
    // Counting ignores the level: the info and the warning line both match, while the line with
    // the exclamation mark does not.
    EXPECT_EQ(log.Count("Level is Locked"), 2);
    EXPECT_EQ(log.Count("Level is Locked!"), 1);
    EXPECT_FALSE(log.Contains("Level is"));
    EXPECT_FALSE(log.Contains("is Locked"));
    EXPECT_FALSE(log.Contains(""));
    EXPECT_FALSE(log.Contains("level is locked"));
}

TEST(LogTest, TakeNewReturnsLinesSinceLastCall) {
    LogCapture log;
    Log::Info("a");
    Log::Info("b");
    EXPECT_EQ(log.TakeNew().size(), 2u);
    EXPECT_TRUE(log.TakeNew().empty());
    Log::Error("c");
    EXPECT_EQ(Entries(log.TakeNew()), (std::vector<Entry>{{LogLevel::Error, "c"}}));
    EXPECT_EQ(log.lines().size(), 3u);  // taking does not remove

    // Clear must also reset the position TakeNew reads from, or "d" would be skipped as one of the
    // three lines already taken.
    log.Clear();
    Log::Info("d");
    EXPECT_EQ(Entries(log.TakeNew()), (std::vector<Entry>{{LogLevel::Info, "d"}}));
}

TEST(LogTest, CaptureWithALimitLetsTheOldestGoAndTakesEachLineOnce) {
    LogCapture log(3);
    for (const char* text : {"1", "2", "3", "4"}) Log::Info(text);
    // All four come back despite the limit of 3: the capture may hold more than its limit for a
    // while.
    EXPECT_EQ(log.TakeNew().size(), 4u);
    // Four lines are already held, so "7" is the seventh. The trim then drops lines that were
    // taken, and TakeNew's read position has to move with it, or some of "5" to "9" would be lost
    // or repeated.
    for (const char* text : {"5", "6", "7", "8", "9"}) Log::Info(text);  // trimmed at the 7th
    EXPECT_EQ(Entries(log.TakeNew()), (std::vector<Entry>{{LogLevel::Info, "5"},
                                                          {LogLevel::Info, "6"},
                                                          {LogLevel::Info, "7"},
                                                          {LogLevel::Info, "8"},
                                                          {LogLevel::Info, "9"}}));
    EXPECT_FALSE(log.Contains("4"));
    // The bound is twice the limit of 3, not the limit itself.
    EXPECT_LE(log.lines().size(), 6u);
    EXPECT_TRUE(log.TakeNew().empty());
}

TEST(LogTest, EachCaptureSeesOnlyLinesWrittenWhileItLives) {
    auto first = std::make_unique<LogCapture>();
    Log::Info("1");
    auto second = std::make_unique<LogCapture>();
    Log::Info("2");
    // Destroying the older capture first must unhook that one alone; the second still has to hear
    // "3" and "4".
    first.reset();  // out of creation order
    Log::Info("3");
    auto third = std::make_unique<LogCapture>();
    Log::Info("4");

    const auto info = [](const char* text) { return Entry{LogLevel::Info, text}; };
    EXPECT_EQ(Entries(second->lines()), (std::vector<Entry>{info("2"), info("3"), info("4")}));
    EXPECT_EQ(Entries(third->lines()), (std::vector<Entry>{info("4")}));
}

TEST(LogTest, LinesFromSeveralThreadsAreAllKept) {
    constexpr int kThreads = 4;
    constexpr int kLines = 500;
    LogCapture log;
    {
        // The jthreads join when this block ends, so all 4 * 500 = 2000 lines are written before
        // the capture is read.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([t] {
                for (int i = 0; i < kLines; ++i) {
                    Log::Info("thread " + std::to_string(t));
                }
            });
        }
    }
    ASSERT_EQ(log.lines().size(), static_cast<size_t>(kThreads * kLines));
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(log.Count("thread " + std::to_string(t)), kLines);
    }
}

TEST(LogTest, StderrGetsLevelAndTextVerbatim) {
    TempDir dir;
    const fs::path out = dir.path() / "stderr.txt";
    // Text buffered earlier has to leave before the switch, or it would land in the file and spoil
    // the exact comparison.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    FILE* file = std::fopen(out.c_str(), "w");
    ASSERT_NE(file, nullptr);
    // Redirecting the descriptor itself catches the output whichever way the log writes to stderr.
    dup2(fileno(file), STDERR_FILENO);

    Log::ToStderr(true);
    Log::Info("hello");
    Log::Warning("{} is not a format string {0}");
    Log::Error("bad");
    Log::ToStderr(false);
    Log::Info("not on stderr");

    // Flushed while the descriptor still points at the file; after the restore, buffered lines
    // would go to the real stderr instead.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::fclose(file);
    EXPECT_EQ(ReadFile(out),
              "[info] hello\n[warning] {} is not a format string {0}\n[error] bad\n");
}

TEST(LogTest, FileGetsLinesUntilClosedAndAppendsOnReopen) {
    TempDir dir;
    // The "logs" folder does not exist yet, so opening the file has to create it.
    const fs::path path = dir.path() / "logs" / "game.log";
    Log::ToFile(path.string());
    Log::Error("boom");
    Log::ToFile("");
    Log::Info("while closed");
    Log::ToFile(path.string());
    Log::Warning("again");
    Log::ToFile("");

    std::istringstream in(ReadFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 2u) << ReadFile(path);
    // Only the end of the line is compared; what stands in the first brackets is left open.
    EXPECT_TRUE(lines[0].ends_with("] [error] boom")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with("] [warning] again")) << lines[1];
}

TEST(LogTest, UnopenableFileIsReportedToTheLog) {
    TempDir dir;
    LogCapture log;
    Log::ToFile(dir.path().string());  // a directory
    Log::Info("still logging");
    // The failed open adds one error line, and the next message still reaches the capture.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.lines()[0].text.starts_with("Cannot open log file " + dir.path().string()))
        << log.lines()[0].text;
    EXPECT_TRUE(log.Contains("still logging"));
}

}  // namespace
}  // namespace wf
