// The real main menu scene, on a fresh store.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "menus/LoadingCanvas.h"
#include "menus/MusicOn.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Opens the main menu scene, clicks its buttons through the EventSystem and reads back the panels,
// texts, coins and stored settings. Some tests load the menu directly; those that need the music
// player or the advert-wait panel arrive through the splash scene, where these objects come from.
// Some results are checked straight after a click, while others need frames or seconds to pass
// first, so the steps between the checks matter.
class MainMenuSceneTest : public EngineTest {
protected:
    bool Shown(const char* path) {
        GameObject* o = Obj(path);
        // A path that finds no object counts as not shown, so a false result does not tell a
        // missing object from an inactive one.
        return o && o->activeInHierarchy();
    }
    std::string TextOf(const char* path) { return Obj(path)->GetComponent<Text>()->text; }
    void Click(const std::string& path) {
        std::string why;
        ASSERT_TRUE(EventSystem::ClickButton(*Obj(path)->GetComponent<Button>(), &why))
            << path << ": " << why;
    }
    // The way a later run gets there: the splash (with the advert objects and the music player
    // that live on) hands over to the real menu. No gift is due today.
    void OpenFromTheSplash() {
        ASSERT_TRUE(engine.device().SetLocalTime("2027-03-01T09:00:00"));
        // Without this flag the game treats the start as a first run and opens the story in place
        // of the menu.
        engine.settings().SetInt(Keys::Introduction, 1);
        // The next gift day is worked out from the device's clock, so the clock has to be set
        // first. On day 60, for example, 61 is stored and no gift panel covers the menu.
        engine.settings().SetInt(Keys::NextDay, engine.device().dayOfYear() + 1);
        ASSERT_TRUE(engine.LoadSceneNow("SplashScreen")) << engine.lastLoadError();
        Step();
        // Calls the splash's own hand-over directly, so the test does not wait out the splash; the
        // step after it lets the scene change.
        Obj("SplashCanvas")->GetComponent<LoadingCanvas>()->OpenPolicy();
        Step();
        ASSERT_EQ(engine.activeSceneName(), "MainMenu") << engine.lastLoadError();
    }
};

TEST_F(MainMenuSceneTest, FirstStartOffersTheDailyGiftAndPaysIt) {
    ASSERT_TRUE(engine.device().SetLocalTime("2027-03-01T09:00:00"));
    ASSERT_TRUE(engine.LoadSceneNow("MainMenu")) << engine.lastLoadError();
    EXPECT_TRUE(Shown("MenuCanvas/MainMenuPanel/Play"));
    EXPECT_TRUE(Shown("MenuCanvas/MainMenuPanel/Settings"));
    // The menu comes up first and the gift panel replaces it a moment later, so the same panel is
    // expected shown before this wait and hidden after it.
    Run(1.5);
    EXPECT_FALSE(Shown("MenuCanvas/MainMenuPanel"));
    EXPECT_TRUE(Shown("MenuCanvas/BlackPanel"));
    EXPECT_EQ(TextOf("MenuCanvas/RewardsPanel/Day1/Label"), "Day 1");
    EXPECT_EQ(TextOf("MenuCanvas/RewardsPanel/Day7/Coins"), "2000");

    Button* day1 = Obj("MenuCanvas/RewardsPanel/Day1")->GetComponent<Button>();
    Button* day2 = Obj("MenuCanvas/RewardsPanel/Day2")->GetComponent<Button>();
    std::string why;
    EXPECT_TRUE(EventSystem::CanClick(*day1, &why)) << why;
    // Only the first day's gift can be taken on a fresh store; the second day's button exists but
    // must refuse the click.
    EXPECT_FALSE(EventSystem::CanClick(*day2));
    ASSERT_TRUE(EventSystem::ClickButton(*day1, &why)) << why;
    // The coins are paid within the click itself, before a frame has run. The balance text is
    // checked only after the following step.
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

TEST_F(MainMenuSceneTest, EveryMenuButtonIsBound) {
    ASSERT_TRUE(engine.LoadSceneNow("MainMenu")) << engine.lastLoadError();
    // Maps each object's name under MainMenuPanel to its one operation. Only the bindings are read
    // and nothing is clicked; a button added to the menu is covered once it has a row here.
    const std::map<std::string, std::string> expected{
        {"Play", "MainMenu.PlayLevel"},
        {"Settings", "MainMenu.SettingOpen"},
        {"FreeCoins", "MainMenu.AfterWatchVideo"},
        {"Share", "Share.andriosTxtsharing"},
        {"RateUs", "MainMenu.RateUs"},
        {"MoreGames", "MainMenu.More"},
        {"PrivacyPolicy", "MainMenu.ReadPrivacyPolicy"},
        {"Quit", "MainMenu.ShowExitCanvas"},
    };
    for (const auto& [name, op] : expected) {
        GameObject* o = Obj("MenuCanvas/MainMenuPanel/" + name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->GetComponent<Button>()->onClick.BoundOperations(),
                  std::vector<std::string>{op})
            << name;
    }
}

TEST_F(MainMenuSceneTest, PlayLoadsTheCharacterScreenAfterTheWaitPanel) {
    // Registers an empty scene under the name that Play loads, so the test covers the change of
    // scene without depending on the character screen's content.
    engine.scenes().AddScene("InAppurchase", R"({ "scene": "InAppurchase", "objects": [] })");
    OpenFromTheSplash();
    Click("MenuCanvas/MainMenuPanel/Play");
    EXPECT_TRUE(Shown("AdLoad/LoadingCanvas"));
    // The two waits bracket the delay: at 2.9 seconds no load may be pending, and by 3.2 seconds
    // the new scene must be active.
    Run(2.9);
    EXPECT_FALSE(engine.loadPending());
    EXPECT_EQ(engine.activeSceneName(), "MainMenu");
    Run(0.3);
    EXPECT_EQ(engine.activeSceneName(), "InAppurchase");
    // The music plays on into the next screen.
    ASSERT_NE(MusicOn::Instance(), nullptr);
    EXPECT_TRUE(MusicOn::Instance()->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(MainMenuSceneTest, SettingsSwitchTheRunsMusicAndTheStoredSettings) {
    OpenFromTheSplash();
    // Taken from the player that came along from the splash, so the switch is tested on the music
    // actually playing.
    AudioSource* music = MusicOn::Instance()->GetComponent<AudioSource>();
    ASSERT_TRUE(music->isPlaying());
    Click("MenuCanvas/MainMenuPanel/Settings");
    Run(3.2);
    ASSERT_TRUE(Shown("MenuCanvas/SettingPanel"));
    EXPECT_TRUE(Shown("MenuCanvas/SettingPanel/Box/Music/On"));
    EXPECT_TRUE(Shown("MenuCanvas/SettingPanel/Box/Sound/On"));

    Click("MenuCanvas/SettingPanel/Box/Music");
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(Shown("MenuCanvas/SettingPanel/Box/Music/On"));
    // The stored value is inverted: 1 means the music is off, which is why it goes with a stopped
    // source and a hidden On mark. Sound follows the same rule.
    EXPECT_EQ(engine.settings().GetInt(Keys::Music), 1);
    Click("MenuCanvas/SettingPanel/Box/Sound");
    EXPECT_FALSE(Shown("MenuCanvas/SettingPanel/Box/Sound/On"));
    EXPECT_EQ(engine.settings().GetInt(Keys::Sound), 1);
    Click("MenuCanvas/SettingPanel/Box/Close");
    EXPECT_FALSE(Shown("MenuCanvas/SettingPanel"));

    // Sounds off: the menu's buttons click silently.
    AudioSource* clicks = Obj("Menu")->GetComponent<AudioSource>();
    Click("MenuCanvas/MainMenuPanel/Play");
    // The source's record of plays must be empty after a click on Play, which shows that the
    // stored setting reaches the menu's own sounds.
    EXPECT_TRUE(clicks->plays().empty());
}

TEST_F(MainMenuSceneTest, BackOpensTheExitPanelAndYesQuits) {
    OpenFromTheSplash();
    engine.input().SetKey(Input::kBackKey, true);
    Step();
    ASSERT_TRUE(Shown("MenuCanvas/ExitPanel"));
    Click("MenuCanvas/ExitPanel/Box/No");
    EXPECT_FALSE(Shown("MenuCanvas/ExitPanel"));
    // Releases the key and runs a frame, so that the held key plays no part when the panel is next
    // opened through the Quit button.
    engine.input().SetKey(Input::kBackKey, false);
    Step();
    Click("MenuCanvas/MainMenuPanel/Quit");
    Click("MenuCanvas/ExitPanel/Box/Yes");
    // Quitting is recorded as a request on the device, so the test can check it and still finish.
    EXPECT_TRUE(engine.device().quitRequested());
}

}  // namespace
}  // namespace wf::test
