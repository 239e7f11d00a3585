// The autopilot goes through the menus by clicks alone, plays the chosen level and reports one
// it cannot finish.
#include "app/Autopilot.h"

#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "levels/GameManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using ::testing::HasSubstr;

class AutopilotTest : public EngineTest {};

TEST_F(AutopilotTest, ClicksThroughTheMenusToTheChosenLevelAndWinsIt) {
    std::ostringstream out;
    AutoplayConfig config;
    config.onlyLevel = 3;
    Autopilot pilot(engine, out, config);
    ASSERT_TRUE(engine.LoadSceneNow("SplashScreen"));
    EXPECT_EQ(pilot.RunHeadless(60), 0);
    EXPECT_EQ(engine.activeSceneName(), "MainScene");
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_EQ(GameManager::Instance->LevelID, 3);
    EXPECT_EQ(engine.settings().GetInt(Keys::Introduction), 1);
    ASSERT_EQ(pilot.reports().size(), 1u);
    EXPECT_EQ(pilot.reports()[0].title, "School gate");
    EXPECT_EQ(pilot.reports()[0].result, "won");
    EXPECT_THAT(out.str(), HasSubstr("autoplay: 1 of 1 levels won"));
}

// Given too little time for it, the same level counts as stuck and fails the run.
TEST_F(AutopilotTest, ALevelNotWonInItsTimeIsReportedStuck) {
    std::ostringstream out;
    AutoplayConfig config;
    config.onlyLevel = 3;
    config.levelTimeout = 3;
    Autopilot pilot(engine, out, config);
    ASSERT_TRUE(engine.LoadSceneNow("SplashScreen"));
    EXPECT_EQ(pilot.RunHeadless(60), 1) << "a level not won fails the run";
    ASSERT_EQ(pilot.reports().size(), 1u);
    EXPECT_THAT(pilot.reports()[0].result, HasSubstr("stuck"));
    EXPECT_THAT(out.str(), HasSubstr("autoplay: 0 of 1 levels won"));
}

TEST_F(AutopilotTest, DrivesTheRaceToSchoolAndWinsIt) {
    std::ostringstream out;
    AutoplayConfig config;
    config.onlyLevel = 2;
    Autopilot pilot(engine, out, config);
    AddGameStrategies(pilot);
    ASSERT_TRUE(engine.LoadSceneNow("SplashScreen"));
    EXPECT_EQ(pilot.RunHeadless(120), 0) << out.str();
    ASSERT_EQ(pilot.reports().size(), 1u);
    EXPECT_EQ(pilot.reports()[0].title, "Race to school");
    EXPECT_EQ(pilot.reports()[0].result, "won");
}

}  // namespace
}  // namespace wf::test
