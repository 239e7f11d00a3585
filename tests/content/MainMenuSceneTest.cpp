// The real main menu scene, on a fresh store.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

class MainMenuSceneTest : public EngineTest {
protected:
    bool Shown(const char* path) {
        GameObject* o = Obj(path);
        return o && o->activeInHierarchy();
    }
    std::string TextOf(const char* path) { return Obj(path)->GetComponent<Text>()->text; }
};

TEST_F(MainMenuSceneTest, FirstStartOffersTheDailyGiftAndPaysIt) {
    ASSERT_TRUE(engine.device().SetLocalTime("2027-03-01T09:00:00"));
    ASSERT_TRUE(engine.LoadSceneNow("MainMenu")) << engine.lastLoadError();
    EXPECT_TRUE(Shown("MenuCanvas/MainMenuPanel/Play"));
    EXPECT_TRUE(Shown("MenuCanvas/MainMenuPanel/Settings"));
    Run(1.5);
    EXPECT_FALSE(Shown("MenuCanvas/MainMenuPanel"));
    EXPECT_TRUE(Shown("MenuCanvas/BlackPanel"));
    EXPECT_EQ(TextOf("MenuCanvas/RewardsPanel/Day1/Label"), "Day 1");
    EXPECT_EQ(TextOf("MenuCanvas/RewardsPanel/Day7/Coins"), "2000");

    Button* day1 = Obj("MenuCanvas/RewardsPanel/Day1")->GetComponent<Button>();
    Button* day2 = Obj("MenuCanvas/RewardsPanel/Day2")->GetComponent<Button>();
    std::string why;
    EXPECT_TRUE(EventSystem::CanClick(*day1, &why)) << why;
    EXPECT_FALSE(EventSystem::CanClick(*day2));
    ASSERT_TRUE(EventSystem::ClickButton(*day1, &why)) << why;
    EXPECT_EQ(ScoreManager::TotalCoins, 200);
    EXPECT_TRUE(Shown("MenuCanvas/RewardCollectedPanel"));
    EXPECT_FALSE(Shown("MenuCanvas/RewardsPanel"));
    EXPECT_EQ(TextOf("MenuCanvas/RewardCollectedPanel/CoinsText"), "You have Got 200 Coins");
    Step();
    EXPECT_EQ(TextOf("MenuCanvas/CoinBar/Balance"), "200");
    EXPECT_EQ(engine.settings().GetInt(Keys::TotalCoins), 200);

    ASSERT_TRUE(EventSystem::ClickButton(
        *Obj("MenuCanvas/RewardCollectedPanel/OK")->GetComponent<Button>(), &why))
        << why;
    EXPECT_FALSE(Shown("MenuCanvas/RewardCollectedPanel"));
    EXPECT_FALSE(Shown("MenuCanvas/BlackPanel"));
    EXPECT_TRUE(Shown("MenuCanvas/MainMenuPanel"));
}

}  // namespace
}  // namespace wf::test
