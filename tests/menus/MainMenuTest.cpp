// The main menu's operations on a small menu: the wait panel before Play and the settings, the
// exit panel on the back key, the 1000-coin video, the links and the click sound.
#include "menus/MainMenu.h"

#include <string>

#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "engine/AudioSource.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "menus/LiveAds.h"
#include "platform/GameConfig.h"
#include "platform/adnet/BannerView.h"
#include "progress/DailyReward.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Builds a small menu scene from inline JSON, calls the menu's operations directly and checks the
// panels, the coin balance, the stored settings, the device's requests and the advert log.
// LoadMenu comes first in each test, since it fills the menu pointer and steps once so that the
// scene has started. Tests that need adverts call StartLiveAds before it, and the others run
// without a video or banners to show. Operations that wait are followed by Run or Step, because
// their results come some frames after the call.
class MainMenuTest : public EngineTest {
protected:
    MainMenuTest() {
        engine.scenes().AddScene("InAppurchase", R"({ "scene": "InAppurchase", "objects": [] })");
    }

    // The menu's panels, a wallet, a daily gift that never checks by itself, and (unless told
    // otherwise) the run's advert objects with the wait panel.
    void LoadMenu(bool waitPanel = true) {
        // Without this include there is no AdLoad object in the scene, which is how the tests get
        // a menu with no wait panel.
        LoadInline("Menu", std::string(R"({ "scene": "Menu", "objects": [)") +
                               (waitPanel ? R"({ "include": "shared/Ads.json" },)" : "") + R"(
            { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
                { "name": "MainMenuPanel", "id": "panel", "components": [ { "type": "Image" } ] },
                { "name": "ExitPanel", "id": "exit", "active": false,
                  "components": [ { "type": "Image" } ] },
                { "name": "SettingPanel", "id": "settings", "active": false,
                  "components": [ { "type": "Image" } ] },
                { "name": "NoVideo", "id": "novideo", "active": false,
                  "components": [ { "type": "Image" } ] },
                { "name": "GetReward", "id": "reward", "active": false,
                  "components": [ { "type": "Image" } ],
                  "children": [ { "name": "Text", "id": "rewardText",
                                  "components": [ { "type": "Text" } ] } ] } ] },
            { "name": "Wallet", "components": [ { "type": "ScoreManager" } ] },
            { "name": "Gift", "id": "gift", "components": [
                { "type": "DailyReward", "enabled": false, "_WaitBeforeActivating": 1000 } ] },
            { "name": "Menu", "components": [
                { "type": "AudioSource", "playOnAwake": false },
                { "type": "MainMenu", "MainMenuPanel": "@panel:Image", "ExitPanel": "@exit:Image",
                  "SettingPanel": "@settings:Image", "VideoNotAvailable": "@novideo:Image",
                  "GetReward": "@reward:Image", "RewardText": "@rewardText:Text",
                  "dailyReward": "@gift:DailyReward", "clicksound": "click" } ] } ] })");
        menu = Obj("Menu")->GetComponent<MainMenu>();
        Step();
    }
    // This reads the panel's own flag, which says nothing about whether its parents are active.
    bool Shown(const std::string& name) { return Obj("Canvas/" + name)->activeSelf(); }
    // Advert requests since the last call: opening the exit panel makes two (the small banner
    // hidden, the large one shown).
    size_t NewRequests(adnet::AdSimulation& sim) {
        // The log is cleared after counting, so a call whose result is ignored drops whatever was
        // requested before it.
        const size_t n = sim.log().size();
        sim.ClearLog();
        return n;
    }
    // The key keeps this state until the next call, so stepping ten frames after a press is one
    // long press, not ten.
    void PressBack(bool held) { engine.input().SetKey(Input::kBackKey, held); }

    MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, StartingRunsTimeAgain) {
    // Time is stopped before the scene loads, so the 1 read below has to come from the menu
    // starting.
    Time::SetTimeScale(0);
    LoadMenu();
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(MainMenuTest, PlayLeadsToTheCharacterScreenAfterTheWaitPanel) {
    LoadMenu();
    menu->PlayLevel();
    EXPECT_TRUE(Obj("AdLoad/LoadingCanvas")->activeSelf());
    Run(2.9);
    EXPECT_FALSE(engine.loadPending());
    EXPECT_TRUE(Shown("MainMenuPanel"));
    // The loop stops on the first frame with a load pending. One Step more would carry the load
    // out and take the menu's canvas away before the panel could be checked. Twelve frames are 0.2
    // seconds, so the wait must end between 2.9 and 3.1 seconds.
    for (int frame = 0; frame < 12 && !engine.loadPending(); ++frame) Step();
    ASSERT_TRUE(engine.loadPending());
    EXPECT_FALSE(Shown("MainMenuPanel"));
    Step();
    EXPECT_EQ(engine.activeSceneName(), "InAppurchase");
}

TEST_F(MainMenuTest, WithoutAWaitPanelPlayAndSettingsGoOnAtOnce) {
    LoadMenu(false);
    // No Step separates the calls from their checks here: with no wait panel the work must be done
    // before each call returns.
    menu->SettingOpen();
    EXPECT_TRUE(Shown("SettingPanel"));
    menu->SettingClose();
    EXPECT_FALSE(Shown("SettingPanel"));
    menu->PlayLevel();
    EXPECT_TRUE(engine.loadPending());
}

TEST_F(MainMenuTest, SettingsOpenAfterTheWaitPanelWithTheLargeBanner) {
    StartLiveAds(engine);
    LoadMenu();
    menu->SettingOpen();
    // The banners change places at the click, while the panel itself appears between 2.9 and 3.1
    // seconds later.
    EXPECT_TRUE(AdManager::instance->_bannerViewLarge->visible());
    EXPECT_FALSE(AdManager::instance->_bannerViewSmall->visible());
    Run(2.9);
    EXPECT_FALSE(Shown("SettingPanel"));
    Run(0.2);
    EXPECT_TRUE(Shown("SettingPanel"));
    menu->SettingClose();
    EXPECT_FALSE(Shown("SettingPanel"));
    EXPECT_FALSE(AdManager::instance->_bannerViewLarge->visible());
    EXPECT_TRUE(AdManager::instance->_bannerViewSmall->visible());
}

TEST_F(MainMenuTest, BackOpensTheExitPanelOncePerPress) {
    adnet::AdSimulation& sim = StartLiveAds(engine);
    LoadMenu();
    // Drops the requests made while the menu was starting, so that the next count covers the key
    // press alone.
    NewRequests(sim);
    PressBack(true);
    // The key is down for all ten frames. Acting on the held state rather than on the press would
    // give more than the two requests expected below.
    Step(10);
    EXPECT_TRUE(Shown("ExitPanel"));
    EXPECT_EQ(NewRequests(sim), 2u);
    // Still held after No: the same press does not bring it back.
    menu->NOExit();
    NewRequests(sim);
    Step(10);
    EXPECT_FALSE(Shown("ExitPanel"));
    // The key must be seen up for a frame before a second press can count as new.
    PressBack(false);
    Step();
    PressBack(true);
    Step();
    EXPECT_TRUE(Shown("ExitPanel"));
    EXPECT_EQ(NewRequests(sim), 2u);
    // While it is up, back does nothing more.
    PressBack(false);
    Step();
    PressBack(true);
    Step(5);
    EXPECT_TRUE(Shown("ExitPanel"));
    // The panel would look the same if it were opened again, so the lack of new advert requests is
    // what shows the press was ignored.
    EXPECT_EQ(NewRequests(sim), 0u);
}

TEST_F(MainMenuTest, YesQuits) {
    LoadMenu();
    menu->ShowExitCanvas();
    EXPECT_FALSE(engine.device().quitRequested());
    menu->YesExit();
    EXPECT_TRUE(engine.device().quitRequested());
}

TEST_F(MainMenuTest, WatchedVideoPaysAThousandCoins) {
    StartLiveAds(engine);
    LoadMenu();
    // Starting from 50 tells adding from overwriting: 50 + 1000 gives 1050, where a plain
    // assignment would leave 1000.
    ScoreManager::TotalCoins = 50;
    menu->AfterWatchVideo();
    // Asking for the video pays nothing yet. The coins and the panel are looked for after it has
    // had 5.2 seconds to run.
    EXPECT_FALSE(Shown("GetReward"));
    Run(5.2);
    EXPECT_EQ(ScoreManager::TotalCoins, 1050);
    EXPECT_TRUE(Shown("GetReward"));
    EXPECT_EQ(Obj("Canvas/GetReward/Text")->GetComponent<Text>()->text,
              "Congratulation! you have won 1000 Coins");
    EXPECT_FALSE(Shown("NoVideo"));
}

TEST_F(MainMenuTest, WithoutAVideoTheNoticeShowsAndNothingIsPaid) {
    // The adverts were not started in this test, so there is no video to offer and the notice
    // appears within the call.
    LoadMenu();
    menu->AfterWatchVideo();
    EXPECT_TRUE(Shown("NoVideo"));
    EXPECT_FALSE(Shown("GetReward"));
    // Six seconds is longer than the 5.2 a paid video is given above, so a late payment would be
    // noticed.
    Run(6);
    EXPECT_EQ(ScoreManager::TotalCoins, 0);
    menu->Hide(Obj("Canvas/NoVideo"));
    EXPECT_FALSE(Shown("NoVideo"));
}

TEST_F(MainMenuTest, ARewardArrivingAfterTheMenuHasGoneIsStillPaid) {
    StartLiveAds(engine);
    LoadMenu();
    menu->AfterWatchVideo();
    // This load removes the menu while the video is still running. The menu pointer must not be
    // used from here on, and the payment cannot depend on the menu's panels.
    LoadInline("Elsewhere", R"({ "scene": "Elsewhere", "objects": [] })");
    Run(5.2);
    EXPECT_EQ(ScoreManager::TotalCoins, 1000);
}

TEST_F(MainMenuTest, LinksOpenTheirPages) {
    LoadMenu();
    struct Case {
        void (MainMenu::*op)();
        std::string url;
    };
    for (const Case& c : {
             Case{&MainMenu::More, std::string("market://search?q=pub:") + GameConfig::kPublisher},
             Case{&MainMenu::RateUs, std::string("market://details?id=") + GameConfig::kStoreId},
             Case{&MainMenu::ReadPrivacyPolicy, GameConfig::kPrivacyPolicyUrl},
         }) {
        (menu->*c.op)();
        // The list is taken afresh on each round, so a count of one means that this operation
        // opened one page. The check is an ASSERT because the first entry is read next.
        const auto opened = engine.device().TakeOpened();
        ASSERT_EQ(opened.size(), 1u) << c.url;
        EXPECT_EQ(opened[0].kind, "url");
        EXPECT_EQ(opened[0].text, c.url);
    }
}

TEST_F(MainMenuTest, ClickSoundFollowsTheStoredSoundSetting) {
    LoadMenu();
    // Holding a reference lets the later counts include sounds played after this line.
    const auto& plays = Obj("Menu")->GetComponent<AudioSource>()->plays();
    menu->Hide(Obj("Canvas/NoVideo"));
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "click");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);
    // The stored value is inverted: 1 means the sound is off. The two operations below would
    // otherwise add clicks, so the count staying at 1 shows that they kept silent.
    engine.settings().SetInt(Keys::Sound, 1);
    menu->YesExit();
    menu->PlayLevel();
    EXPECT_EQ(plays.size(), 1u);
}

TEST_F(MainMenuTest, ResetErasesTheStoreAndTheWalletWritesTheBalanceBack) {
    LoadMenu();
    ScoreManager::TotalCoins = 300;
    // The keys are given a value first, so that their absence after the reset means something.
    for (const char* key : {Keys::Level, Keys::SavedLevel, Keys::Music, Keys::NextDay})
        engine.settings().SetInt(key, 4);
    menu->Reset();
    for (const char* key : {Keys::Level, Keys::SavedLevel, Keys::Music, Keys::NextDay})
        EXPECT_FALSE(engine.settings().HasKey(key)) << key;
    // The wallet still holds 300 in memory after the store is erased, and one frame is enough for
    // it to write that back.
    Step();
    EXPECT_EQ(engine.settings().GetInt(Keys::TotalCoins), 300);
}

struct CroseCase {
    int today;    // the gift's last check; 0 = not checked yet
    int nextDay;  // stored
    // Whether the main panel is expected to be active after the popup is closed.
    bool menuShown;
};

class MainMenuCroseTest : public MainMenuTest, public ::testing::WithParamInterface<CroseCase> {};

TEST_P(MainMenuCroseTest, ClosingAPopupBringsTheMenuBackUnlessAGiftIsDue) {
    const CroseCase c = GetParam();
    LoadMenu();
    auto* gift = Obj("Gift")->GetComponent<DailyReward>();
    // The gift is disabled in this scene and makes no check of its own, so the day it would have
    // found is set by hand.
    gift->_Today = c.today;
    engine.settings().SetInt(Keys::NextDay, c.nextDay);
    // Both panels start opposite to the state a normal close leaves, so any change seen below was
    // made by Crose.
    Obj("Canvas/MainMenuPanel")->SetActive(false);
    Obj("Canvas/GetReward")->SetActive(true);
    menu->Crose(Obj("Canvas/GetReward"));
    // The gift was loaded disabled, so Crose has to enable it, whether or not a gift is due.
    EXPECT_TRUE(gift->enabled());
    EXPECT_FALSE(Shown("GetReward"));
    EXPECT_EQ(Shown("MainMenuPanel"), c.menuShown);
}

// With a check made, day 60 is before 61 and the menu returns, while 61 and 70 have reached it. A
// plain comparison fails for 3 against 366, which is due although 3 is smaller. A day of 0 counts
// as unknown, not as early, and leaves the menu showing.
INSTANTIATE_TEST_SUITE_P(Days, MainMenuCroseTest,
                         ::testing::Values(CroseCase{60, 61, true},   // collected today
                                           CroseCase{61, 61, false},  // due today
                                           CroseCase{70, 61, false},  // due since
                                           CroseCase{3, 366, false},  // due: the year turned
                                           CroseCase{0, 61, true}));  // the check will decide

}  // namespace
}  // namespace wf::test
