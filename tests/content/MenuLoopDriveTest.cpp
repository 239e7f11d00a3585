// The menu loop a player lives in, driven through the automation interface the way a player
// would: only clicks and waits, from a fresh profile with adverts filled and videos watched.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/SettingsStore.h"
#include "support/DriveHarness.h"

namespace wf::test {
namespace {

using nlohmann::json;

class MenuLoop : public DrivenGameTest {
protected:
    void Click(const std::string& op) { Send({{"cmd", "click"}, {"op", op}}); }
    void ClickPath(const std::string& path) { Send({{"cmd", "click"}, {"path", path}}); }
    int Coins() { return Send({{"cmd", "get"}, {"static", "ScoreManager.TotalCoins"}})["value"]; }
    int Stored(const char* key) { return Send({{"cmd", "prefs"}})["prefs"].value(key, 0); }
    std::string Scene() { return Send({{"cmd", "scene"}})["scene"]; }
    std::string ButtonEnding(const std::string& name) {
        const json buttons = Send({{"cmd", "buttons"}})["buttons"];
        for (const json& b : buttons) {
            const std::string path = b["path"];
            if (path.size() >= name.size() && path.ends_with("/" + name)) return path;
        }
        ADD_FAILURE() << "no button " << name << " among " << buttons.dump();
        return name;
    }
    std::string Sprite(const std::string& path) {
        json v =
            Send({{"cmd", "get"}, {"path", path}, {"component", "Image"}, {"field", "sprite"}});
        return v["value"].is_string() ? v["value"].get<std::string>() : "";
    }
    void ToLevelSelector() {
        Click("MainMenu.PlayLevel");
        Wait(3.5);
        ASSERT_EQ(Scene(), "InAppurchase");
        Click("InAppPurchase.Play_fun");
        Wait(3.5);
        ASSERT_EQ(Scene(), "LevelSelector");
    }
    bool Interactable(const std::string& path) {
        // Held by name: a range over a part of the temporary answer would outlive it.
        const json answer = Send({{"cmd", "buttons"}});
        for (const json& b : answer["buttons"])
            if (b["path"] == path) return b["interactable"];
        return false;
    }
};

TEST_F(MenuLoop, FromAFreshProfileToTheSecondLevelAndBack) {
    ASSERT_TRUE(engine.LoadSceneNow("SplashScreen"));
    Wait(15);
    ASSERT_EQ(Scene(), "MainScene");  // a first run opens the story
    Click("SkipCutScene.skipCut");    // the story's skip button
    Wait(1);
    ASSERT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(Stored("Introduction"), 1);

    Wait(1.5);  // the daily gift checks the day
    Click("DailyReward.CollectReward");
    Wait(0.1);
    EXPECT_EQ(Coins(), 200);
    Click("DailyReward.okayButton");

    Click("MainMenu.AfterWatchVideo");  // the 1000-coin video, watched to the end
    Wait(7);
    EXPECT_EQ(Coins(), 1200);

    Click("MainMenu.PlayLevel");
    Wait(3.5);  // the advert-wait panel
    ASSERT_EQ(Scene(), "InAppurchase");
    EXPECT_EQ(Stored("Playertexture_1"), 1);  // the first character's free skin
    ClickPath("WardrobeCanvas/SkinsGirl1/Skin2");
    Wait(0.1);
    Click("InAppPurchase.Coins_Unlock");
    Wait(0.1);
    EXPECT_EQ(Coins(), 700);
    EXPECT_EQ(Stored("Playertexture_2"), 1);
    Click("InAppPurchase.Play_fun");
    Wait(3.5);
    ASSERT_EQ(Scene(), "LevelSelector");

    ClickPath(ButtonEnding("Level00"));
    Wait(0.1);
    ASSERT_EQ(Scene(), "Loading");
    Wait(2);
    ASSERT_EQ(Scene(), "MainScene");
    EXPECT_EQ(Send({{"cmd", "get"},
                    {"path", "GameController"},
                    {"component", "GameManager"},
                    {"field", "LevelID"}})["value"],
              0);

    // Level 0's own content comes later; win it the way its last task will.
    Send({{"cmd", "call"},
          {"path", "GameController"},
          {"component", "GameManager"},
          {"op", "LevelComplete"}});
    Wait(12);                 // the win sequence, its interstitial and the popup
    EXPECT_EQ(Coins(), 800);  // level 0 pays 100
    Click("GameManager.DoubleCoins");
    Wait(7);
    EXPECT_EQ(Coins(), 1000);  // three times the reward in all
    Click("GameManager.NextLevel");
    Wait(0.2);
    EXPECT_EQ(Stored("Level"), 1);
    EXPECT_EQ(Stored("SavedLevel"), 1);
    Wait(3);
    ASSERT_EQ(Scene(), "MainScene");
    EXPECT_EQ(Send({{"cmd", "get"},
                    {"path", "GameController"},
                    {"component", "GameManager"},
                    {"field", "LevelID"}})["value"],
              1);

    // The next time the game starts, the selector has levels 0 and 1 open and 2 locked.
    Send({{"cmd", "load"}, {"scene", "SplashScreen"}});
    Wait(16);
    ASSERT_EQ(Scene(), "MainMenu");
    ToLevelSelector();
    const std::string level0 = ButtonEnding("Level00"), level1 = ButtonEnding("Level01"),
                      level2 = ButtonEnding("Level02");
    EXPECT_EQ(Sprite(level0), "level_open");
    EXPECT_EQ(Sprite(level1), "level_open");
    EXPECT_EQ(Sprite(level2), "level_lock");
    Send({{"cmd", "log"}});
    ClickPath(level2);
    Wait(0.2);
    EXPECT_EQ(Scene(), "LevelSelector");
    bool refused = false;
    const json lines = Send({{"cmd", "log"}})["lines"];
    for (const json& line : lines) refused = refused || line["text"] == "Level is Locked";
    EXPECT_TRUE(refused) << lines.dump();
}

}  // namespace
}  // namespace wf::test
