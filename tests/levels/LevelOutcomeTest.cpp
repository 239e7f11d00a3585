// The end of a level: winning and losing, the popups and their buttons, the adverts they ask
// for, and the finish line, outcome camera and checkpoints placed in levels.
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "ads/WatchVideo.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Rigidbody.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "levels/Checkpoint.h"
#include "levels/GameManager.h"
#include "levels/LevelFinisher.h"
#include "platform/adnet/AdSimulation.h"
#include "platform/adnet/BannerView.h"
#include "progress/DeveloperMode.h"
#include "progress/ScoreManager.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Stands in for a race opponent: counts the race-end notifications it gets.
class RaceEndProbe : public Behaviour {
public:
    // Counted and not just flagged, so that a racer notified twice would be noticed.
    int ends = 0;
    void RaceEnd() { ++ends; }
    // The controller cannot know this test's own type, so it is the registered name of the
    // operation that lets it reach RaceEnd.
    static void Reflect(TypeBuilder<RaceEndProbe>& t) { t.op("RaceEnd", &RaceEndProbe::RaceEnd); }
};

// The fixture and the expectations share this formula, and it gives each level a different amount.
// Level 3 pays 130 and level 8 pays 180, so a payment from the wrong record shows up.
int Reward(int level) {
    return 100 + 10 * level;
}

// A controller with 32 levels (level n pays Reward(n) and is described as "Task n."), its
// cameras, play GUI and popups, a coin wallet, the advert manager and wait panel, one race
// opponent, two finish lines, a chain of three checkpoints and an outcome camera orbiting the
// chosen girl. Colliders stand apart: the tests hand the crossings to the volumes themselves.
std::string Fixture() {
    std::string records, targets;
    for (int n = 0; n < GameManager::kLevelCount; ++n) {
        records += fmt::format(R"({}{{ "LevelInfo": "Task {}.", "levelReward": {} }})",
                               n ? "," : "", n, Reward(n));
        // One entry per level, because the outcome camera looks its targets up by level. Both
        // girls are listed, so the chosen one can be found.
        targets += fmt::format(R"({}{{ "Inapp_Target": ["@girl1", "@girl2"] }})", n ? "," : "");
    }
    // Several tests depend on positions given here: the orbit test on Girl1 at (0, 0, 5) and Cam
    // at (0, 3, -6). The null in Racers must be skipped when the race is stopped. Checkpoint2 has
    // a next checkpoint and NoPoint as well, which is what makes it the end of the chain.
    return fmt::format(R"({{ "scene": "Level", "objects": [
        {{ "name": "GM", "id": "gm", "components": [
            {{ "type": "GameManager", "levels": [ {0} ],
              "Player": ["@girl1", "@girl2"], "PlayModeGUI": ["@pausebutton"],
              "CharacterGUI": ["@jump"], "Controls": "@controls", "Map": "@map",
              "MainCamera": "@cam", "CarCamera": "@carcam", "SuccessFailCam": "@outcome",
              "Racers": ["@racer", null], "Click": "click", "DashboardCanvas": "@dash:Canvas",
              "StatementText": "@statement:Text", "InfoText": "@infotext:Text",
              "PopupCanvas": "@popup:Canvas", "Instruction": "@instruction", "Win": "@win",
              "Loose": "@loose", "Pause": "@pause", "Info": "@info", "WinEnd": "@winend",
              "settingPop": "@settings:Image", "Banner": "@banner:Image",
              "VideoNotAvailable": "@novideo:Image", "DoubleCoinsButton": "@double:Button",
              "SkipLevel_button": "@skip:Button" }},
            {{ "type": "CLProgress" }},
            {{ "type": "AudioSource", "playOnAwake": false }} ] }},
        {{ "name": "Wallet", "components": [ {{ "type": "ScoreManager" }} ] }},
        {{ "name": "AdManager", "components": [ {{ "type": "AdManager" }} ] }},
        {{ "name": "AdLoad", "components": [
            {{ "type": "AdLoad", "loadingCanvas": "@adcanvas:Canvas" }} ], "children": [
            {{ "name": "Canvas", "id": "adcanvas", "components": [ {{ "type": "Canvas" }} ] }} ] }},
        {{ "name": "Girl1", "id": "girl1", "active": false, "position": [0, 0, 5],
           "components": [ {{ "type": "Animator", "controller": "Girl" }} ] }},
        {{ "name": "Girl2", "id": "girl2", "active": false, "position": [3, 0, 5] }},
        {{ "name": "Cam", "id": "cam", "position": [0, 3, -6] }},
        {{ "name": "CarCam", "id": "carcam" }},
        {{ "name": "Outcome", "id": "outcome", "active": false, "components": [
            {{ "type": "Success", "GM": "@gm:GameManager", "tt": [ {1} ] }} ] }},
        {{ "name": "Racer", "id": "racer", "tag": "Opponent", "position": [-50, 0, 0], "components": [
            {{ "type": "RaceEndProbe" }}, {{ "type": "BoxCollider" }} ] }},
        {{ "name": "Runner", "tag": "Player", "position": [-100, 0, 0], "components": [
            {{ "type": "BoxCollider" }}, {{ "type": "Rigidbody", "isKinematic": true }} ] }},
        {{ "name": "Finish", "position": [100, 0, 0], "components": [
            {{ "type": "LevelFinisher", "WinDelay": 1.5 }},
            {{ "type": "BoxCollider", "isTrigger": true }} ] }},
        {{ "name": "CarFinish", "position": [200, 0, 0], "components": [
            {{ "type": "LevelFinisher", "WinDelay": 0.5, "CarFinish": true }},
            {{ "type": "BoxCollider", "isTrigger": true }} ] }},
        {{ "name": "Checkpoint1", "components": [
            {{ "type": "Checkpoint", "nextCheckpoint": "@cp2", "OnObject": "@flag" }} ] }},
        {{ "name": "Checkpoint2", "id": "cp2", "active": false, "components": [
            {{ "type": "Checkpoint", "nextCheckpoint": "@cp3", "NoPoint": true }} ] }},
        {{ "name": "Checkpoint3", "id": "cp3", "active": false }},
        {{ "name": "Flag", "id": "flag", "active": false }},
        {{ "name": "Dash", "id": "dash", "components": [ {{ "type": "Canvas" }} ] }},
        {{ "name": "UI", "components": [ {{ "type": "Canvas" }} ], "children": [
            {{ "name": "PauseButton", "id": "pausebutton", "active": false }},
            {{ "name": "Jump", "id": "jump", "active": false }},
            {{ "name": "Controls", "id": "controls" }},
            {{ "name": "Map", "id": "map", "active": false }} ] }},
        {{ "name": "Popup", "id": "popup", "components": [ {{ "type": "Canvas" }} ], "children": [
            {{ "name": "Instruction", "id": "instruction", "active": false, "children": [
                {{ "name": "Statement", "id": "statement", "components": [ {{ "type": "Text" }} ] }} ] }},
            {{ "name": "Win", "id": "win", "active": false, "children": [
                {{ "name": "DoubleCoins", "id": "double", "components": [ {{ "type": "Button" }} ] }},
                {{ "name": "Banner", "id": "banner", "active": false,
                   "components": [ {{ "type": "Image" }} ] }} ] }},
            {{ "name": "Loose", "id": "loose", "active": false, "children": [
                {{ "name": "Skip", "id": "skip", "components": [ {{ "type": "Button" }} ] }} ] }},
            {{ "name": "Pause", "id": "pause", "active": false, "children": [
                {{ "name": "InfoText", "id": "infotext", "components": [ {{ "type": "Text" }} ] }} ] }},
            {{ "name": "Info", "id": "info", "active": false }},
            {{ "name": "WinEnd", "id": "winend", "active": false }},
            {{ "name": "Settings", "id": "settings", "active": false,
               "components": [ {{ "type": "Image" }} ] }},
            {{ "name": "NoVideo", "id": "novideo", "active": false,
               "components": [ {{ "type": "Image" }} ] }} ] }} ] }})",
                       records, targets);
}

class LevelOutcomeTest : public EngineTest {
protected:
    LevelOutcomeTest() {
        // The type has to be registered before a scene naming it is loaded. The network state is
        // set here for the same reason, since the advert manager comes up with the scene.
        Register<RaceEndProbe>("RaceEndProbe");
        engine.device().SetInternetReachable(true);
    }
    // Stores the progress, loads the fixture, runs the controller's start and hands control over.
    // The advert manager starts online; with `adsFill` false the networks have nothing to give.
    void StartLevel(int level, int savedLevel = 0, bool adsFill = true) {
        // Has to be chosen before loading, because the advert manager asks for its adverts soon
        // after it starts. Changed later, it would not touch adverts that are already waiting.
        Sim().settings().fill = adsFill;
        SettingsStore& store = engine.settings();
        store.SetInt("Introduction", 1);
        store.SetInt("Level", level);
        store.SetInt("SavedLevel", savedLevel);
        LoadInline("Level", Fixture());
        gm = Obj("GM")->GetComponent<GameManager>();
        // The controller's start must have run before StartOk, which then hands control over and
        // sets the level's timer going.
        Step();
        gm->StartOk();
        // Taken last, so that Paid counts what the level itself brings and not coins that were in
        // the wallet before.
        coinsBefore = ScoreManager::TotalCoins;
    }
    // Asks whether the object is really on, its parents included. "Popup/Win" thus counts as
    // active only when the Popup canvas is on too, which lets one check cover both.
    bool Active(const std::string& path) { return Obj(path)->activeInHierarchy(); }
    int Paid() const { return ScoreManager::TotalCoins - coinsBefore; }
    adnet::AdSimulation& Sim() { return adnet::AdSimulation::Of(engine); }
    // Gives the networks time to come up and fill every slot.
    void FillAds() {
        Run(1);
        // Clears what happened while the adverts were loading, so that Shown lists what the test
        // itself caused.
        Sim().ClearLog();
    }
    Button& DoubleCoinsButton() { return *Obj("Popup/Win/DoubleCoins")->GetComponent<Button>(); }
    // Wins the level and waits until the popup's interstitial has closed again.
    void WinAndWaitForThePopup() {
        gm->LevelComplete();
        // The popup comes 2 s after the win and its interstitial about a second later. The advert
        // then runs for its watch time, and 0.2 s are left as a margin. Without this wait a
        // rewarded video would be asked for while the interstitial is still open.
        Run(3 + Sim().settings().watchSeconds + 0.2);
    }
    template <class T>
    T& On(const std::string& path) {
        // Neither the object nor the component is checked, so both must exist. The reference lasts
        // as long as the object: fetch it again after a new StartLevel or after the object has
        // been destroyed.
        return *Obj(path)->GetComponent<T>();
    }

    GameManager* gm = nullptr;
    int coinsBefore = 0;
};

// ---- winning ----------------------------------------------------------------------------------

TEST_F(LevelOutcomeTest, WinPaysAtOnceThenShowsThePopupWithItsBannerAndAdvert) {
    StartLevel(3);
    FillAds();
    gm->LevelComplete();
    // The coins arrive in the call itself, not with the popup two seconds later, so leaving early
    // would not lose them.
    EXPECT_EQ(Paid(), Reward(3));
    EXPECT_EQ(engine.settings().GetInt("tutroilValue"), 1);
    EXPECT_FALSE(Active("UI/PauseButton"));
    EXPECT_FALSE(Active("UI/Controls"));
    EXPECT_FALSE(Active("UI/Map"));
    EXPECT_FALSE(gm->timerStart);
    EXPECT_TRUE(Active("Outcome"));
    EXPECT_FALSE(Active("Cam"));
    EXPECT_FALSE(Active("CarCam"));

    // The popup is due at 2 s. This looks at 1.95 s and the next wait at 2.05 s, which brackets
    // the moment without depending on an exact frame.
    Run(1.95);
    EXPECT_FALSE(Active("Popup"));
    Run(0.1);
    EXPECT_TRUE(Active("Popup/Win"));
    EXPECT_FALSE(Active("Popup/Win/Banner"));
    // The banner follows half a second after the popup, and the interstitial half a second after
    // the banner. The clock stands at about 2.55 s here and at 3.05 s after the next wait.
    Run(0.5);
    EXPECT_TRUE(Active("Popup/Win/Banner"));
    EXPECT_TRUE(AdManager::instance->_bannerViewLarge->visible());
    Run(0.5);
    EXPECT_THAT(Sim().Shown(),
                ::testing::Contains("interstitial " + AdManager::_interstitialAdHighId));
    // The game goes on behind the win popup.
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(LevelOutcomeTest, ALevelIsDecidedOnceAndPaysOnce) {
    StartLevel(3);
    gm->LevelComplete();
    // The first verdict stands. Neither a second win nor a late loss may pay again, open the other
    // popup or stop time, and each ignored call leaves a log line naming the level and how it was
    // decided.
    gm->LevelComplete();
    gm->failLevel();
    Run(3);
    EXPECT_EQ(Paid(), Reward(3));
    EXPECT_TRUE(Active("Popup/Win"));
    EXPECT_FALSE(Active("Popup/Loose"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(log.Contains("LevelComplete ignored: level 3 is already won"));
    EXPECT_TRUE(log.Contains("failLevel ignored: level 3 is already won"));

    // Lost first, the level cannot be won any more.
    StartLevel(5);
    // The newly loaded controller is undecided again. This time the loss comes first, so the win
    // after it must pay nothing.
    gm->failLevel();
    gm->LevelComplete();
    Run(3);
    EXPECT_EQ(Paid(), 0);
    EXPECT_TRUE(Active("Popup/Loose"));
    EXPECT_FALSE(Active("Popup/Win"));
}

struct WinViewCase {
    int level;
    // Both are false on levels 4, 8 and 25, where neither the outcome camera nor the main one may
    // be on after the win. Level 23 stays with the main camera, and the other cases get the
    // outcome camera.
    bool outcomeCamera, mainCamera;
};

class WinViewTest : public LevelOutcomeTest, public ::testing::WithParamInterface<WinViewCase> {};

TEST_P(WinViewTest, SomeLevelsKeepTheirOwnView) {
    const WinViewCase c = GetParam();
    StartLevel(c.level);
    gm->LevelComplete();
    Run(3);
    EXPECT_EQ(Active("Outcome"), c.outcomeCamera);
    EXPECT_EQ(Active("Cam"), c.mainCamera);
    EXPECT_FALSE(Active("CarCam"));
    EXPECT_TRUE(Active("Popup/Win"));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WinViewTest,
    ::testing::Values(WinViewCase{0, true, false}, WinViewCase{4, false, false},
                      WinViewCase{8, false, false}, WinViewCase{25, false, false},
                      WinViewCase{23, false, true}, WinViewCase{30, true, false}));

TEST_F(LevelOutcomeTest, TheRaceLevelStopsEveryRacerWhenWon) {
    StartLevel(8);
    gm->LevelComplete();
    // Level 8 is the race. The count of 1 also shows that the empty entry after the racer in the
    // list did no harm.
    EXPECT_EQ(On<RaceEndProbe>("Racer").ends, 1);
    // Loading again brings a new probe that starts at 0, so the first race cannot leak into this
    // check. A win on an ordinary level leaves the racers alone.
    StartLevel(9);
    gm->LevelComplete();
    EXPECT_EQ(On<RaceEndProbe>("Racer").ends, 0);
}

TEST_F(LevelOutcomeTest, TheLastLevelShowsTheEndPanelAndStopsTimeFiveSecondsLater) {
    StartLevel(31);
    FillAds();
    gm->LevelComplete();
    EXPECT_EQ(Paid(), Reward(31));
    Run(2.05);
    // Level 31 is the last one, and the end panel takes the place of the usual win popup. The
    // banner and the interstitial come with it all the same.
    EXPECT_TRUE(Active("Popup/WinEnd"));
    EXPECT_FALSE(Active("Popup/Win"));
    Run(1);
    EXPECT_TRUE(AdManager::instance->_bannerViewLarge->visible());
    EXPECT_THAT(Sim().Shown(),
                ::testing::Contains("interstitial " + AdManager::_interstitialAdHighId));
    // The waits add up to 6.85 s here and 7.05 s after the next one. Time stops at 7 s, which is 2
    // s until the panel and 5 s more. On other levels a win does not stop time at all.
    Run(3.8);
    EXPECT_EQ(Time::timeScale(), 1);
    Run(0.2);
    EXPECT_EQ(Time::timeScale(), 0);
}

// ---- losing -----------------------------------------------------------------------------------

struct FailCase {
    int level;
    // Whether each camera is on right after the loss, before the popup has opened.
    bool outcomeCamera, mainCamera;
};

class FailTest : public LevelOutcomeTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailTest, ShowsTheLosePopupAndStopsTime) {
    const FailCase c = GetParam();
    StartLevel(c.level);
    gm->failLevel();
    EXPECT_EQ(Active("Outcome"), c.outcomeCamera);
    EXPECT_EQ(Active("Cam"), c.mainCamera);
    EXPECT_FALSE(Active("UI/PauseButton"));
    EXPECT_FALSE(Active("UI/Jump"));
    EXPECT_FALSE(gm->timerStart);
    Run(1.95);
    EXPECT_FALSE(Active("Popup"));
    // Time still runs during the two seconds before the popup and stops when the popup opens. A
    // win differs here, as it lets the game go on behind its popup.
    EXPECT_EQ(Time::timeScale(), 1);
    Run(0.1);
    EXPECT_TRUE(Active("Popup/Loose"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(Paid(), 0);
    // The win test finds 1 under this key; a loss must leave it unset, which reads as 0.
    EXPECT_EQ(engine.settings().GetInt("tutroilValue"), 0);
}

// Level 2 keeps its main camera on.
INSTANTIATE_TEST_SUITE_P(Levels, FailTest,
                         ::testing::Values(FailCase{2, false, true}, FailCase{3, true, false}));

// ---- pause and settings -----------------------------------------------------------------------

TEST_F(LevelOutcomeTest, PauseOpensAfterTheAdvertWaitWithTheInstructions) {
    StartLevel(5);
    gm->LevelInstructions();
    // "Task 5." is typed in 1.75 s, after which time stands still. StartOk sets it running again,
    // so the pause is asked for in normal play.
    Run(2);
    gm->StartOk();
    gm->PauseMenu();
    // The pause opens 3 s after it was asked for. The waits look at 2.9 s and at 3.1 s, and time
    // must stop only when the panel is there.
    Run(2.9);
    EXPECT_FALSE(Active("Popup/Pause"));
    Run(0.2);
    EXPECT_TRUE(Active("Popup/Pause"));
    EXPECT_EQ(On<Text>("Popup/Pause/InfoText").text, "Task 5.");
    EXPECT_EQ(Time::timeScale(), 0);

    gm->Resume();
    EXPECT_FALSE(Active("Popup"));
    EXPECT_FALSE(Active("Popup/Pause"));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(LevelOutcomeTest, PauseAskedForJustBeforeTheWinDoesNotFreezeTheWinPopup) {
    StartLevel(5);
    // The win popup would come after 2 s and the pause after 3 s. Had the pause request survived
    // the win, it would cover the win popup and stop time, so the wait of 4 s goes past both
    // moments.
    gm->PauseMenu();
    gm->LevelComplete();
    Run(4);
    EXPECT_FALSE(Active("Popup/Pause"));
    EXPECT_TRUE(Active("Popup/Win"));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(LevelOutcomeTest, SettingsOpenWithoutStoppingTimeAndCloseBackToThePause) {
    StartLevel(5);
    gm->Setting_Open();
    Run(3.1);
    EXPECT_TRUE(Active("Popup/Settings"));
    EXPECT_EQ(Time::timeScale(), 1);
    gm->Close_Setting();
    // Opened during play, the settings have no pause to go back to, so closing them closes the
    // whole popup canvas.
    EXPECT_FALSE(Active("Popup"));

    gm->PauseMenu();
    Run(3.1);
    // The game is paused here, so the 3 s before the settings open have to pass in real time; a
    // wait in game time would never end. Closing leads back to the pause with time still stopped.
    gm->Setting_Open();
    Run(3.1);
    EXPECT_TRUE(Active("Popup/Settings"));
    gm->Close_Setting();
    EXPECT_FALSE(Active("Popup/Settings"));
    EXPECT_TRUE(Active("Popup/Pause"));
    EXPECT_EQ(Time::timeScale(), 0);
}

// ---- double coins and skip --------------------------------------------------------------------

TEST_F(LevelOutcomeTest, WatchedDoubleCoinsPaysTwiceTheRewardMoreOnce) {
    StartLevel(0);
    FillAds();
    WinAndWaitForThePopup();
    gm->DoubleCoins();
    // The video has just been asked for. Nothing beyond the win's own reward may be paid until it
    // has been watched to its end.
    EXPECT_EQ(Paid(), Reward(0));
    Run(Sim().settings().watchSeconds + 0.2);
    // Level 0 pays 100 for the win and 200 more for the video, which makes 300. The button is then
    // used up.
    EXPECT_EQ(Paid(), 3 * Reward(0));
    EXPECT_FALSE(DoubleCoinsButton().interactable);
    EXPECT_FALSE(Active("Popup/NoVideo"));
    // The gateway keeps the pair: a repeated reward report must not pay again.
    WatchVideo::VideoWatched();
    EXPECT_EQ(Paid(), 3 * Reward(0));
    Step();
    // The wallet has written its new total to the store by the next frame, hence the Step before
    // the comparison.
    EXPECT_EQ(engine.settings().GetInt("TotalCoins"), ScoreManager::TotalCoins);
}

TEST_F(LevelOutcomeTest, DoubleCoinsWithoutAVideoSaysSoAndIsUsedUp) {
    StartLevel(0, 0, false);
    WinAndWaitForThePopup();
    gm->DoubleCoins();
    EXPECT_EQ(Paid(), Reward(0));
    // The attempt counts even though there was no video: the button goes off and the notice
    // explains why. Closing a video early is treated differently and leaves the button usable.
    EXPECT_FALSE(DoubleCoinsButton().interactable);
    EXPECT_TRUE(Active("Popup/NoVideo"));
    Run(GameManager::kNoticeSeconds + 0.1);
    EXPECT_FALSE(Active("Popup/NoVideo"));
}

TEST_F(LevelOutcomeTest, DoubleCoinsVideoClosedEarlyLeavesEverythingAsItWas) {
    StartLevel(0);
    FillAds();
    WinAndWaitForThePopup();
    // Set after the win popup's interstitial has closed, so it changes how the rewarded video ends
    // and nothing before it.
    Sim().settings().player = adnet::PlayerBehaviour::CloseEarly;
    gm->DoubleCoins();
    Run(Sim().settings().watchSeconds + 0.2);
    EXPECT_EQ(Paid(), Reward(0));
    EXPECT_TRUE(DoubleCoinsButton().interactable);
    EXPECT_FALSE(Active("Popup/NoVideo"));
}

TEST_F(LevelOutcomeTest, WatchedSkipGoesOnToTheNextLevel) {
    StartLevel(6, 6);
    FillAds();
    gm->failLevel();
    // The lose popup is open and game time has stopped by now, so the video and the step to the
    // next level must work without it.
    Run(2.1);
    gm->SkipLevel();
    Run(Sim().settings().watchSeconds + 0.2);
    EXPECT_EQ(engine.settings().GetInt("Level"), 7);
    // Level 6 was the newest one unlocked, so skipping it unlocks 7 as well as making 7 the level
    // to play.
    EXPECT_EQ(engine.settings().GetInt("SavedLevel"), 7);
    EXPECT_EQ(engine.activeSceneName(), "Loading");
}

TEST_F(LevelOutcomeTest, SkipWithoutAVideoStaysOnTheLosePopup) {
    StartLevel(6, 6, false);
    gm->failLevel();
    Run(2.1);
    gm->SkipLevel();
    EXPECT_TRUE(Active("Popup/NoVideo"));
    // A scene change asked for by SkipLevel would show after this frame. The scene and the stored
    // level must both be unchanged, since an unwatched video earns no skip.
    Step();
    EXPECT_EQ(engine.activeSceneName(), "Level");
    EXPECT_EQ(engine.settings().GetInt("Level"), 6);
    // Real time: the notice goes although the lose popup stopped the game.
    Run(GameManager::kNoticeSeconds + 0.1);
    EXPECT_FALSE(Active("Popup/NoVideo"));
}

// ---- leaving the level ------------------------------------------------------------------------

struct LeaveCase {
    // The name under which the controller registers the operation. The test looks it up by this
    // name, so a case cannot be misspelt without failing.
    const char* op;
    int level, savedLevel;
    const char* scene;
    int storedLevel, storedSaved;
};

// GoogleTest finds this overload by the argument's namespace and uses it to describe a failing
// case. Without it the struct would be printed as raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.op << " from level " << c.level;
}

class LeaveTest : public LevelOutcomeTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, LoadsTheNextSceneAndStoresOnlyWhatItShould) {
    const LeaveCase c = GetParam();
    StartLevel(c.level, c.savedLevel);
    gm->LevelComplete();
    Run(3);
    // Goes through the operation table instead of calling the method directly, so the names are
    // tested too. The check is an ASSERT because the next line uses the pointer.
    const OpInfo* op = gm->type().FindOp(c.op);
    ASSERT_NE(op, nullptr);
    op->call(gm, {});
    EXPECT_EQ(On<AudioSource>("GM").plays().size(), 1u);
    // The progress is stored within the call, while the scene changes with the next frame. That
    // order lets the scene that follows read the new level.
    EXPECT_EQ(engine.settings().GetInt("Level"), c.storedLevel);
    EXPECT_EQ(engine.settings().GetInt("SavedLevel"), c.storedSaved);
    Step();
    EXPECT_EQ(engine.activeSceneName(), c.scene);
}

// SavedLevel never goes down: finishing level 3 with 10 unlocked stores 4 and keeps 10, while with
// 3 unlocked both become 4. HomeSuccess stores the same progress as NextLevel but goes home,
// whereas Home and Restart leave both values alone.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LeaveTest,
    ::testing::Values(LeaveCase{"NextLevel", 3, 3, "Loading", 4, 4},
                      // Replaying an old level leaves the later ones open.
                      LeaveCase{"NextLevel", 3, 10, "Loading", 4, 10},
                      // Nothing follows the last level: progress is stored, and home it is.
                      LeaveCase{"NextLevel", 31, 31, "SplashScreen", 32, 32},
                      LeaveCase{"HomeSuccess", 7, 7, "SplashScreen", 8, 8},
                      LeaveCase{"Home", 7, 7, "SplashScreen", 7, 7},
                      LeaveCase{"Restart", 7, 9, "Loading", 7, 9}));

TEST_F(LevelOutcomeTest, WatchedSkipOfTheLastLevelGoesHome) {
    StartLevel(31, 31);
    FillAds();
    gm->SkipLevel();
    Run(Sim().settings().watchSeconds + 0.2);
    EXPECT_EQ(engine.activeSceneName(), "SplashScreen");
    // The stored 32 lies one past the last index. A level scene started with it moves it back to
    // 31, as the tests of the controller's start show.
    EXPECT_EQ(engine.settings().GetInt("Level"), 32);
}

TEST_F(LevelOutcomeTest, LeavingHidesTheSuccessBanner) {
    StartLevel(3);
    FillAds();
    gm->LevelComplete();
    Run(3);
    // An ASSERT, because hiding means nothing unless the banner was visible before.
    ASSERT_TRUE(AdManager::instance->_bannerViewLarge->visible());
    gm->Home();
    Step();
    // Checked after the scene has changed, so the banner must not stay on over the home screen.
    EXPECT_FALSE(AdManager::instance->_bannerViewLarge->visible());
}

TEST_F(LevelOutcomeTest, HoldingNSkipsLevelsOnlyForDevelopers) {
    // The flag is static and would stay set for later tests. The destructor puts it back on each
    // way out, including a failed assertion that returns early.
    struct Restore {
        ~Restore() { DeveloperMode::DeveloperKeys = false; }
    } restore;
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        DeveloperMode::DeveloperKeys = developer;
        StartLevel(3, 3);
        // The key is down for exactly one frame. The level is stored in that frame and the scene
        // changes in the next one, by which time the key is up and cannot skip another level.
        engine.input().SetKey("N", true);
        Step();
        engine.input().SetKey("N", false);
        EXPECT_EQ(engine.settings().GetInt("Level"), developer ? 4 : 3);
        Step();
        EXPECT_EQ(engine.activeSceneName(), developer ? "Loading" : "Level");
    }
}

TEST_F(LevelOutcomeTest, StoreLinksNameThisGameAndItsPublisher) {
    StartLevel(3);
    gm->rateUs();
    gm->MoreGames();
    std::vector<std::string> urls;
    // The device records what was opened in order. ElementsAre checks number and order as well, so
    // each call must open exactly one link.
    for (const OpenedItem& item : engine.device().opened()) urls.push_back(item.text);
    EXPECT_THAT(urls, ::testing::ElementsAre("market://details?id=com.quillmoor.wrenfield",
                                             "market://search?q=pub:Quillmoor"));
}

// ---- finish line, outcome camera, checkpoints -------------------------------------------------

TEST_F(LevelOutcomeTest, CrossingTheFinishWinsAfterTheDelayWithACheerInTheRace) {
    StartLevel(8);
    Collider& runner = On<BoxCollider>("Runner");
    LevelFinisher& finish = On<LevelFinisher>("Finish");
    // The test calls the trigger method itself, so no physics step is needed and the colliders
    // never have to touch.
    finish.OnTriggerEnter(runner);
    finish.OnTriggerEnter(runner);  // a second collider of hers, or her coming back
    EXPECT_FALSE(Active("UI/PauseButton"));
    // WinDelay is 1.5 s for this line. At 1.4 s nothing is paid and at 1.6 s the reward is there,
    // once, although the line was crossed twice.
    Run(1.4);
    EXPECT_EQ(Paid(), 0);
    Run(0.2);
    EXPECT_EQ(Paid(), Reward(8));
    EXPECT_EQ(On<Animator>("Girl1").currentStateName(), "IdleCheer");
    // The finish line removes itself after the win, so the reference taken above must not be used
    // from here on. On foot the runner's drag stays at 0.
    EXPECT_EQ(Obj("Finish"), nullptr);
    EXPECT_EQ(On<Rigidbody>("Runner").drag, 0);
}

TEST_F(LevelOutcomeTest, CrossingByCarBrakesTheCarAndHidesTheDashboard) {
    StartLevel(10);
    On<LevelFinisher>("CarFinish").OnTriggerEnter(On<BoxCollider>("Runner"));
    // Braking works through the drag of the body that crossed, and it starts with the crossing,
    // not with the win 0.5 s later. The dashboard goes at the same moment.
    EXPECT_EQ(On<Rigidbody>("Runner").drag, 6);
    EXPECT_FALSE(On<Canvas>("Dash").enabled());
    Run(0.6);
    EXPECT_EQ(Paid(), Reward(10));
    EXPECT_NE(On<Animator>("Girl1").currentStateName(), "IdleCheer");
}

TEST_F(LevelOutcomeTest, AnOpponentFinishingFirstLosesTheRaceAndStopsTheRacers) {
    StartLevel(8);
    LevelFinisher& finish = On<LevelFinisher>("Finish");
    finish.OnTriggerEnter(On<BoxCollider>("Racer"));
    // The racers are stopped during the crossing itself, and once each. The loss is decided there
    // too, so her own crossing right after it can no longer start a win.
    EXPECT_EQ(On<RaceEndProbe>("Racer").ends, 1);
    finish.OnTriggerEnter(On<BoxCollider>("Runner"));  // too late
    Run(2.1);
    EXPECT_TRUE(Active("Popup/Loose"));
    EXPECT_EQ(Paid(), 0);
    EXPECT_NE(Obj("Finish"), nullptr);  // her finish wait never started
}

struct OrbitCase {
    int level;
    // Where the camera has to stand when the orbit begins. Level 3 takes over the place of the
    // main camera; level 24 starts 2 above and 8 along z from the girl at (0, 0, 5).
    vec3 start;
};

class OrbitTest : public LevelOutcomeTest, public ::testing::WithParamInterface<OrbitCase> {};

TEST_P(OrbitTest, StartsInPlaceThenDriftsInAndBacksAwayCirclingHer) {
    const OrbitCase c = GetParam();
    StartLevel(c.level);
    gm->LevelComplete();
    Step();
    const Transform& camera = Obj("Outcome")->transform();
    const vec3 girl = Obj("Girl1")->transform().position();
    // One frame of orbit has run since it was placed.
    EXPECT_NEAR(glm::distance(camera.position(), c.start), 0, 0.05);
    // The later distances are compared with this one and not with fixed numbers, because the two
    // cases start about 11.4 and 8.2 away from her.
    const float startDistance = glm::distance(camera.position(), girl);

    Run(2);
    // After two seconds the camera is 1.2 nearer. The dot product of its forward direction and the
    // direction to her is 1 when it looks straight at her, however far round it has moved.
    EXPECT_NEAR(glm::distance(camera.position(), girl), startDistance - 1.2f, 0.05);
    EXPECT_NEAR(glm::dot(camera.forward(), glm::normalize(girl - camera.position())), 1, 1e-3);
    Run(4);
    // Within these four seconds it turns back and passes its starting distance, so it moves out by
    // more than 1.7.
    EXPECT_GT(glm::distance(camera.position(), girl), startDistance + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Levels, OrbitTest,
                         ::testing::Values(OrbitCase{3, vec3(0, 3, -6)},     // at the main camera
                                           OrbitCase{24, vec3(0, 2, 13)}));  // above, ahead of her

TEST_F(LevelOutcomeTest, OrbitStandsStillUnderTheLosePopup) {
    StartLevel(3);
    gm->failLevel();
    Run(2.1);
    // An ASSERT, since a standing camera proves nothing while time runs. The position is then
    // compared exactly, because an orbit driven by game time must not move at all.
    ASSERT_EQ(Time::timeScale(), 0);
    const vec3 at = Obj("Outcome")->transform().position();
    Run(1);
    EXPECT_EQ(Obj("Outcome")->transform().position(), at);
}

TEST_F(LevelOutcomeTest, CheckpointsLeadOnUntilTheLast) {
    StartLevel(3);
    // The racer carries the tag "Opponent" and must not use up the checkpoint. The Step gives a
    // wrongly requested removal the chance to happen before the check.
    On<Checkpoint>("Checkpoint1").OnTriggerEnter(On<BoxCollider>("Racer"));
    Step();
    ASSERT_NE(Obj("Checkpoint1"), nullptr);
    EXPECT_FALSE(Active("Checkpoint2"));

    // The runner is tagged "Player". Her crossing removes this checkpoint, switches on its
    // OnObject and brings up the next one, which starts switched off so that the order is kept.
    On<Checkpoint>("Checkpoint1").OnTriggerEnter(On<BoxCollider>("Runner"));
    Step();
    EXPECT_EQ(Obj("Checkpoint1"), nullptr);
    EXPECT_TRUE(Active("Flag"));
    ASSERT_TRUE(Active("Checkpoint2"));

    On<Checkpoint>("Checkpoint2").OnTriggerEnter(On<BoxCollider>("Runner"));
    Step();
    EXPECT_EQ(Obj("Checkpoint2"), nullptr);
    // Checkpoint2 names this object as its next one, but its NoPoint setting wins: it goes away
    // and switches nothing on.
    EXPECT_FALSE(Active("Checkpoint3"));
}

}  // namespace
}  // namespace wf::test
