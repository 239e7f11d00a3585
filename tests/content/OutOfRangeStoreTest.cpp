// Stored values outside their ranges (an edited or damaged store) must leave every screen and
// level working: each scene of the chain loads and plays on, and the coin balance never wraps.
#include <climits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "levels/GameManager.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

struct BadValue {
    const char* key;
    int value;
};

void PrintTo(const BadValue& b, std::ostream* os) {
    *os << b.key << "=" << b.value;
}

class OutOfRangeStore : public EngineTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(OutOfRangeStore, EveryScenePlaysOn) {
    const BadValue bad = GetParam();
    for (const char* scene :
         {"SplashScreen", "MainMenu", "InAppurchase", "LevelSelector", "Loading", "MainScene"}) {
        SCOPED_TRACE(scene);
        engine.settings().DeleteAll();
        engine.settings().SetInt(Keys::Introduction, 1);
        engine.settings().SetInt(bad.key, bad.value);
        ASSERT_TRUE(engine.LoadSceneNow(scene)) << engine.lastLoadError();
        Run(4);
        EXPECT_FALSE(engine.activeSceneName().empty());
        if (std::string(scene) == "MainScene" && engine.activeSceneName() == "MainScene") {
            ASSERT_NE(GameManager::Instance, nullptr);
            EXPECT_GE(GameManager::Instance->LevelID, 0);
            EXPECT_LT(GameManager::Instance->LevelID, GameManager::kLevelCount);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, OutOfRangeStore,
    ::testing::Values(BadValue{Keys::Level, -1}, BadValue{Keys::Level, 32},
                      BadValue{Keys::Level, 1000}, BadValue{Keys::SavedLevel, -5},
                      BadValue{Keys::SavedLevel, 1000}, BadValue{Keys::CollectedDay, 99},
                      BadValue{Keys::NextDay, 0}, BadValue{Keys::NextDay, 900},
                      BadValue{Keys::Player, 7}, BadValue{Keys::TotalCoins, -500},
                      BadValue{Keys::TotalCoins, INT_MAX}, BadValue{Keys::TotalCoins, INT_MIN}),
    [](const ::testing::TestParamInfo<BadValue>& info) {
        std::string name = std::string(info.param.key) + "_" + std::to_string(info.param.value);
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

class FullWallet : public EngineTest {};

// A wallet at the integer limit stays there when a win pays into it, on screen and in the store.
TEST_F(FullWallet, StaysFullAfterAWin) {
    engine.settings().SetInt(Keys::Introduction, 1);
    engine.settings().SetInt(Keys::Level, 3);
    engine.settings().SetInt(Keys::TotalCoins, INT_MAX);
    ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
    Run(1);
    GameManager::Instance->LevelComplete();
    Run(6);
    EXPECT_EQ(ScoreManager::TotalCoins, INT_MAX);
    EXPECT_EQ(engine.settings().GetInt(Keys::TotalCoins), INT_MAX);
}

}  // namespace
}  // namespace wf::test
