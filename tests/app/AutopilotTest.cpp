// The autopilot goes through the menus by clicks alone, wins finished levels by inputs alone and
// reports a level it cannot finish with what it was on.
#include "app/Autopilot.h"

#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "levels/GameManager.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

class AutopilotTest : public EngineTest {};

TEST_F(AutopilotTest, ALevelNotWonInTimeIsReportedStuckWithItsTask) {
    std::ostringstream out;
    AutoplayConfig config;
    // Levels count from 0 here and in LevelID, but from 1 in the printed report, so 3 appears
    // there as level 4.
    config.onlyLevel = 3;
    config.levelTimeout = 5;
    // No strategies are added to this pilot: it gets through the menus to the level but cannot win
    // it.
    Autopilot pilot(engine, out, config);
    ASSERT_TRUE(engine.LoadSceneNow("SplashScreen"));
    EXPECT_EQ(pilot.RunHeadless(60), 1) << "a level not won fails the run";
    EXPECT_EQ(engine.activeSceneName(), "MainScene");
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_EQ(GameManager::Instance->LevelID, 3);
    // Shows that the introduction was gone through on the way and stored as seen.
    EXPECT_EQ(engine.settings().GetInt(Keys::Introduction), 1);
    ASSERT_EQ(pilot.reports().size(), 1u);
    EXPECT_EQ(pilot.reports()[0].title, "School gate");
    EXPECT_THAT(pilot.reports()[0].result, StartsWith("stuck: "));
    // "stuck: " is 7 characters long, so anything longer has a task after it.
    EXPECT_GT(pilot.reports()[0].result.size(), 7u) << "names the task it was on";
    EXPECT_THAT(out.str(), HasSubstr("level  4  School gate"));
    EXPECT_THAT(out.str(), HasSubstr("autoplay: 0 of 1 levels won"));
}

// Each by different play: driving, walking through doors, walking and pressing the booth's
// buttons, running and jumping the hurdles.
struct Finished {
    // Passed to onlyLevel as it is, and also used to name the test.
    int level;  // 0-based
    const char* title;
};

class AutopilotWins : public AutopilotTest, public ::testing::WithParamInterface<Finished> {};

TEST_P(AutopilotWins, FromTheSplashScreen) {
    std::ostringstream out;
    AutoplayConfig config;
    config.onlyLevel = GetParam().level;
    Autopilot pilot(engine, out, config);
    // What the stuck pilot above lacks: the play that wins levels. It has to be added before the
    // run.
    AddGameStrategies(pilot);
    ASSERT_TRUE(engine.LoadSceneNow("SplashScreen"));
    EXPECT_EQ(pilot.RunHeadless(120), 0) << out.str();
    ASSERT_EQ(pilot.reports().size(), 1u);
    const LevelReport& r = pilot.reports()[0];
    EXPECT_EQ(r.level, GetParam().level);
    EXPECT_EQ(r.title, GetParam().title);
    EXPECT_EQ(r.result, "won");
    EXPECT_GT(r.seconds, 0);
    // The report must agree with the game's own total, taken after the reward was paid.
    EXPECT_EQ(r.coins, ScoreManager::TotalCoins);
    EXPECT_GT(r.coins, 200) << "the reward is in";
    // The pattern has to match the whole output: the level's line, then the summary.
    EXPECT_THAT(out.str(), MatchesRegex("level +[0-9]+  .* won +[0-9.]+ s  coins [0-9]+\n"
                                        "autoplay: 1 of 1 levels won in [0-9.]+ simulated s, "
                                        "coins [0-9]+\n"));
}

// Tests are named by level number because a test name may not hold the spaces found in the titles.
INSTANTIATE_TEST_SUITE_P(Levels, AutopilotWins,
                         ::testing::Values(Finished{2, "Race to school"},
                                           Finished{3, "School gate"}, Finished{5, "Photo booth"},
                                           Finished{8, "Sports day"}),
                         [](const auto& info) { return std::to_string(info.param.level); });

}  // namespace
}  // namespace wf::test
