// The autopilot plays the sports levels to their wins: the court with its throw strategy, the
// dance through the hall's switched-on game, the football with the kick buttons.
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

struct SportsLevel {
    int level;  // 0-based
    const char* title;
};

class SportsAutoplayTest : public EngineTest, public ::testing::WithParamInterface<SportsLevel> {};

TEST_P(SportsAutoplayTest, WinsTheLevel) {
    std::ostringstream out;
    AutoplayConfig config;
    config.onlyLevel = GetParam().level;
    Autopilot pilot(engine, out, config);
    AddGameStrategies(pilot);
    ASSERT_TRUE(engine.LoadSceneNow("SplashScreen"));
    EXPECT_EQ(pilot.RunHeadless(300), 0) << out.str();
    ASSERT_EQ(pilot.reports().size(), 1u);
    EXPECT_EQ(pilot.reports()[0].title, GetParam().title);
    EXPECT_EQ(pilot.reports()[0].result, "won");
}

INSTANTIATE_TEST_SUITE_P(Levels, SportsAutoplayTest,
                         ::testing::Values(SportsLevel{4, "Football"},
                                           SportsLevel{12, "Basketball"},
                                           SportsLevel{25, "School dance"}));

}  // namespace
}  // namespace wf::test
