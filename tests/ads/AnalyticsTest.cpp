// The analytics check at start-up and the level-up event of going on to the next level.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/Analytics.h"
#include "app/TempDir.h"
#include "engine/SettingsStore.h"
#include "levels/GameManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using analytics::AnalyticsService;
using analytics::DependencyStatus;

class AnalyticsTest : public EngineTest {
protected:
    // The status has to be set before the scene loads, since the component starts its check from
    // there. Waiting for the check at the end settles isAnalyticsReady before a test reads it.
    void StartWith(DependencyStatus status) {
        AnalyticsService::Of(engine).SetDependencyStatus(status);
        LoadInline("Start", R"({ "objects": [
          { "name": "Analytics", "components": [ { "type": "Analytics" } ] } ] })");
        Step();
        AnalyticsService::Of(engine).WaitForCheck();
    }
};

TEST_F(AnalyticsTest, ReadyOnceTheCheckSucceeds) {
    StartWith(DependencyStatus::Available);
    EXPECT_TRUE(Analytics::isAnalyticsReady);
    for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// A failed check clears the ready flag but does not close the service: an event logged afterwards
// is still recorded.
TEST_F(AnalyticsTest, FailedCheckOnlyLogsItsErrorAndTheGamePlaysOn) {
    StartWith(DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(Analytics::isAnalyticsReady);
    EXPECT_EQ(log.Count("Could not resolve all analytics dependencies: UnavailableMissing"), 1);
    Run(1);
    AnalyticsService::Of(engine).LogEvent("level_up3");
    EXPECT_EQ(AnalyticsService::Of(engine).events().back(), "level_up3");
}

TEST_F(AnalyticsTest, NextLevelAppendsTheLevelUpEventWithTheLevelNumber) {
    TempDir dir;
    AnalyticsService::Of(engine).SetEventFile(dir / "analytics.jsonl");
    engine.settings().SetInt(Keys::Introduction, 1);
    for (int level : {5, 6}) {
        // The level is stored before the scene loads so that the game starts on it. The event
        // carries the number of the level being left, so 5 gives level_up5.
        engine.settings().SetInt(Keys::Level, level);
        ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
        Step();
        GameManager::Instance->NextLevel();
        Step();
    }
    std::ifstream in(dir / "analytics.jsonl");
    std::string first, second, more;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"event":"level_up5"})");
    EXPECT_EQ(second, R"({"event":"level_up6"})");
    // A third read must fail, which rules out duplicate lines and extra events.
    EXPECT_FALSE(std::getline(in, more)) << "appended, one line per event";
}

// The file's folder does not exist and is not created, so the write fails. The loss must appear as
// a warning that names both the event and the path.
TEST_F(AnalyticsTest, AnUnwritableFileLosesOnlyTheEventWithAWarning) {
    TempDir dir;
    AnalyticsService::Of(engine).SetEventFile(dir / "missing/analytics.jsonl");
    AnalyticsService::Of(engine).LogEvent("level_up1");
    EXPECT_TRUE(log.Contains("Analytics event level_up1 could not be written to " +
                             dir / "missing/analytics.jsonl"));
}

TEST_F(AnalyticsTest, MemoryKeepsTheLatestEventsAndTheFileKeepsEveryOne) {
    TempDir dir;
    AnalyticsService& service = AnalyticsService::Of(engine);
    service.SetEventFile(dir / "analytics.jsonl");
    // Three events more than memory holds, so e0, e1 and e2 are pushed out and e3 becomes the
    // oldest one kept. The file has no such limit and still starts with e0.
    const size_t total = analytics::kEventsKept + 3;
    for (size_t i = 0; i < total; ++i) service.LogEvent("e" + std::to_string(i));

    const std::vector<std::string> kept = service.events();
    ASSERT_EQ(kept.size(), analytics::kEventsKept);
    EXPECT_EQ(kept.front(), "e3");
    EXPECT_EQ(kept.back(), "e" + std::to_string(total - 1));

    std::ifstream in(dir / "analytics.jsonl");
    size_t lines = 0;
    std::string line, first;
    // The loop counts every line but copies just the first, as lines++ yields 0 on the first pass
    // alone.
    while (std::getline(in, line))
        if (lines++ == 0) first = line;
    EXPECT_EQ(lines, total);
    EXPECT_EQ(first, R"({"event":"e0"})");
}

}  // namespace
}  // namespace wf::test
