// The level selector: the lock rule, the scroll groups, choosing a level, back, the reset and the
// 1000-coin video, on a small selector with four level buttons.
#include "menus/CLManager.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scrollbar.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "menus/LiveAds.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// The name must stay "L" plus the number, because Button() finds the object by that path. The
// sprite starts as "white" and the animator disabled, so a lock picture or a running animation can
// only come from the selector.
std::string LevelButton(int n) {
    return R"({ "name": "L)" + std::to_string(n) + R"(", "components": [
        { "type": "RectTransform", "size": [100, 100] },
        { "type": "Image", "sprite": "white" },
        { "type": "Animator", "controller": "Prop", "enabled": false } ] })";
}

// The view is 400 wide and the buttons' row 1600, so the row slides by 1200 over the scrollbar.
const std::string kSelector = R"({ "scene": "LevelSelector", "objects": [
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "View", "components": [ { "type": "RectTransform", "size": [400, 100] } ],
          "children": [
            { "name": "Levels", "id": "levels", "components": [
                { "type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                  "pivot": [0, 0.5], "anchoredPosition": [10, 0], "size": [1600, 100] } ],
              "children": [ )" +
                              LevelButton(0) + "," + LevelButton(1) + "," + LevelButton(2) + "," +
                              LevelButton(3) + R"( ] } ] },
        { "name": "Scroll", "id": "scroll",
          "components": [ { "type": "Scrollbar", "value": 0.5 } ] },
        { "name": "NoVideo", "id": "novideo", "active": false,
          "components": [ { "type": "Image" } ] },
        { "name": "Reward", "id": "reward", "active": false,
          "components": [ { "type": "Image" } ],
          "children": [ { "name": "Text", "id": "rewardText",
                          "components": [ { "type": "Text" } ] } ] } ] },
    { "name": "Wallet", "components": [ { "type": "ScoreManager" } ] },
    { "name": "Selector", "components": [
        { "type": "AudioSource", "playOnAwake": false },
        { "type": "CLManager", "lockImage": "panel", "clicksound": "click",
          "levelCanvas": "@levels", "scroll": "@scroll:Scrollbar",
          "Video_Not_Available": "@novideo:Image", "Get_Reward": "@reward:Image",
          "Reward_Text": "@rewardText:Text" } ] } ] })";

class CLManagerTest : public EngineTest {
protected:
    CLManagerTest() {
        // Loads are requested by scene name, so the destinations must be registered before a test
        // asks for them. One placeholder object each is enough, since only the active scene's name
        // is checked.
        for (const char* name : {"Loading", "InAppurchase", "Elsewhere"}) {
            engine.scenes().AddScene(name, std::string(R"({ "scene": ")") + name +
                                               R"(", "objects": [ { "name": "X" } ] })");
        }
    }
    // The selector's first frame, with "SavedLevel" stored beforehand (none: a fresh store).
    void Open(std::optional<int> savedLevel) {
        // The value has to be in the store before the load, because the selector takes its state
        // from there as it starts. An empty optional writes no key at all, which is a different
        // case from storing 0.
        if (savedLevel) engine.settings().SetInt(Keys::SavedLevel, *savedLevel);
        LoadInline("LevelSelector", kSelector);
        Step();
    }
    // The component is looked up on every call, so after a reload this gives the new scene's
    // selector. Do not keep the reference across a scene change.
    CLManager& Selector() { return *Obj("Selector")->GetComponent<CLManager>(); }
    GameObject& Button(int n) { return *Obj("Canvas/View/Levels/L" + std::to_string(n)); }
    // A button counts as locked when it carries the sprite that kSelector names as "lockImage".
    // The two names must change together, and a button without a sprite counts as open.
    bool Locked(int n) {
        const Sprite* sprite = Button(n).GetComponent<Image>()->sprite;
        return sprite && sprite->name == "panel";
    }
    bool Animated(int n) { return Button(n).GetComponent<Animator>()->enabled(); }
    float ScrollValue() { return Obj("Canvas/Scroll")->GetComponent<Scrollbar>()->value; }
    int Clicks() {
        return static_cast<int>(Obj("Selector")->GetComponent<AudioSource>()->plays().size());
    }
    // The scene that is live once a pending load has gone through.
    std::string SceneAfterStep() {
        // A requested load goes through during the next Step. With nothing pending, the name
        // returned is that of the scene already open, which is how a refused choice is checked.
        Step();
        return engine.activeSceneName();
    }
};

// Expected state of the four buttons for one stored value. With 1 saved, levels 0 and 1 are open,
// 2 and 3 are locked, and only 1 is animated, giving {1, 2, 1}.
struct LockCase {
    std::optional<int> saved;
    int firstLocked;  // 4: none
    int animated;     // -1: none
};

class CLManagerLockTest : public CLManagerTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(CLManagerLockTest, LocksTheLevelsAboveTheSavedOneAndAnimatesIt) {
    const LockCase c = GetParam();
    Open(c.saved);
    // levelID holds the stored number unclamped: for -4 it stays -4, even though the buttons then
    // look as they do for 0. A missing key reads as 0.
    EXPECT_EQ(Selector().levelID, c.saved.value_or(0));
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_EQ(Locked(n), n >= c.firstLocked);
        EXPECT_EQ(Animated(n), n == c.animated);
    }
}

// Saving 3 opens the last of the four buttons, so nothing is locked and button 3 is animated.
// Saving 32 also locks nothing, but no button has that number, so none is animated.
INSTANTIATE_TEST_SUITE_P(Saved, CLManagerLockTest,
                         ::testing::Values(LockCase{std::nullopt, 1, 0}, LockCase{1, 2, 1},
                                           LockCase{3, 4, 3}, LockCase{32, 4, -1},
                                           // A damaged store still leaves the first level open.
                                           LockCase{-4, 1, 0}));

// The position is a static function of the saved number, so no engine or scene is needed. The
// table takes both ends of every group, for example 4 and 7, to catch a boundary that is off by
// one. The four positions repeat from 16 on, and 32 gives no position.
TEST(CLManagerScroll, EachGroupOfFourLevelsHasItsPosition) {
    struct Case {
        int saved;
        std::optional<float> at;
    };
    // The values are compared exactly, so these must be the same float constants the selector
    // uses. A rounded figure would fail.
    const float second = 0.333808f, third = 0.666f;
    for (const Case& c : std::vector<Case>{{0, 0.0f},
                                           {3, 0.0f},
                                           {4, second},
                                           {7, second},
                                           {8, third},
                                           {11, third},
                                           {12, 1.0f},
                                           {15, 1.0f},
                                           {16, 0.0f},
                                           {19, 0.0f},
                                           {20, second},
                                           {23, second},
                                           {24, third},
                                           {27, third},
                                           {28, 1.0f},
                                           {31, 1.0f},
                                           {32, std::nullopt}}) {
        EXPECT_EQ(CLManager::ScrollPositionOf(c.saved), c.at) << "SavedLevel " << c.saved;
    }
}

TEST_F(CLManagerTest, StartScrollsToTheSavedLevelsGroupAndSlidesTheButtons) {
    Open(5);
    EXPECT_FLOAT_EQ(ScrollValue(), 0.333808f);
    RectTransform* row = Obj("Canvas/View/Levels")->GetComponent<RectTransform>();
    // Level 5 lies in the group 4 to 7, so the row moves left by 0.333808 * 1200, about 400.57,
    // from its authored x of 10 to about -390.57. The authored offset has to survive the slide.
    EXPECT_NEAR(row->anchoredPosition.x, 10 - 0.333808f * 1200, 1e-3);

    // The row follows the scrollbar in a frame, so the Step is needed before reading it. At the
    // far end, x is 10 - 1200 = -1190.
    Obj("Canvas/Scroll")->GetComponent<Scrollbar>()->SetValue(1);
    Step();
    EXPECT_NEAR(row->anchoredPosition.x, 10 - 1200.0f, 1e-3);
}

TEST_F(CLManagerTest, AllLevelsWonLeavesTheScrollbarWhereTheSceneHasIt) {
    Open(32);
    // The scene's 0.5 is none of the group positions, so a scroll made by mistake would show here.
    EXPECT_FLOAT_EQ(ScrollValue(), 0.5f);
}

// One attempt to open a level: the stored progress, the number asked for, and whether the selector
// should accept it.
struct ChoiceCase {
    int saved;
    int chosen;
    bool opens;
};

class CLManagerChoiceTest : public CLManagerTest,
                            public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(CLManagerChoiceTest, OnlyAnOpenLevelIsStoredAndLoaded) {
    const ChoiceCase c = GetParam();
    Open(c.saved);
    // The whole store is copied, so a refused choice is caught writing under any key, not just the
    // level's. The log is cleared next, so a lock message can only come from this choice.
    const auto before = engine.settings().All();
    log.Clear();
    Selector().LevelSelect(c.chosen);
    if (c.opens) {
        EXPECT_EQ(engine.settings().GetInt(Keys::Level), c.chosen);
        EXPECT_EQ(SceneAfterStep(), "Loading");
        EXPECT_FALSE(log.Contains("Level is Locked"));
    } else {
        EXPECT_EQ(engine.settings().All(), before);
        EXPECT_FALSE(engine.loadPending());
        EXPECT_EQ(SceneAfterStep(), "LevelSelector");
        // The message belongs to levels above the saved one. With 32 saved, both 32 and -1 are
        // refused without it, since neither exceeds the saved number.
        EXPECT_EQ(log.Contains("Level is Locked"), c.chosen > c.saved);
    }
}

// The pairs sit on the edges of the rule: with 1 saved, 1 opens and 2 does not; with 32 saved, 31
// is the highest that opens.
INSTANTIATE_TEST_SUITE_P(
    Levels, CLManagerChoiceTest,
    ::testing::Values(ChoiceCase{1, 0, true}, ChoiceCase{1, 1, true}, ChoiceCase{1, 2, false},
                      ChoiceCase{1, 31, false}, ChoiceCase{32, 31, true},
                      // One past the last level, or below the first: never stored.
                      ChoiceCase{32, 32, false}, ChoiceCase{32, -1, false}));

TEST_F(CLManagerTest, TheChoiceIsStoredUnderTheLevelKey) {
    Open(3);
    // The key is changed on the live selector, so it must be read when the choice is made. The
    // default key has to stay absent, which shows the choice is not written to both.
    Selector().levelKey = "Chosen";
    Selector().LevelSelecter(2);
    EXPECT_EQ(engine.settings().GetInt("Chosen"), 2);
    EXPECT_FALSE(engine.settings().HasKey(Keys::Level));
}

TEST_F(CLManagerTest, ClickSoundsFollowTheStoredSoundSetting) {
    Open(0);
    // No Step runs after Open in this test, so the load that back() requests later cannot replace
    // the selector, and all the clicks are counted on one audio source.
    Selector().LevelSelecter(0);  // no click of its own
    EXPECT_EQ(Clicks(), 0);
    Selector().LevelSelect(3);  // locked, but the click still sounds
    ASSERT_EQ(Clicks(), 1);
    const AudioSource::Played& click = Obj("Selector")->GetComponent<AudioSource>()->plays()[0];
    EXPECT_EQ(click.clip, "click");
    EXPECT_FLOAT_EQ(click.volume, 0.8f);

    // A stored 1 silences the clicks, while a missing key leaves them on. It is set after the
    // selector has started, so the setting must be read at each click. The count then stays at 1
    // through two more presses.
    engine.settings().SetInt(Keys::Sound, 1);
    Selector().LevelSelect(3);
    Selector().back();
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(CLManagerTest, BackOpensTheCharacterScreen) {
    Open(0);
    Selector().back();
    EXPECT_EQ(SceneAfterStep(), "InAppurchase");
}

TEST_F(CLManagerTest, ResetErasesEverythingAndReopensTheSelectorLocked) {
    Open(3);
    // These extra keys show that the reset clears the whole store and not just the saved progress.
    engine.settings().SetInt(Keys::Introduction, 1);
    engine.settings().SetInt(Keys::Level, 3);
    Selector().reset();
    EXPECT_FALSE(engine.settings().HasKey(Keys::SavedLevel));
    EXPECT_FALSE(engine.settings().HasKey(Keys::Introduction));
    EXPECT_FALSE(engine.settings().HasKey(Keys::Level));
    // The selector reloads under its own name, so the active scene's name alone would not prove a
    // reload. The pending flag does.
    ASSERT_TRUE(engine.loadPending());
    EXPECT_EQ(SceneAfterStep(), "LevelSelector");
    // The previous Step brought the scene in; this one makes sure the new selector has had its
    // first frame before its buttons are read.
    Step();
    EXPECT_EQ(Selector().levelID, 0);
    EXPECT_TRUE(Animated(0));
    for (int n = 1; n < 4; ++n) EXPECT_TRUE(Locked(n)) << "level " << n;
    EXPECT_FLOAT_EQ(ScrollValue(), 0);
}

TEST_F(CLManagerTest, WithoutAVideoTheNoticeShowsAndNoCoinsArePaid) {
    Open(0);
    // This is the precondition for the case: no ad manager is alive, so there is nothing to show a
    // video.
    ASSERT_EQ(AdManager::instance, nullptr);
    Selector().AfterWatch_Video();
    EXPECT_TRUE(Obj("Canvas/NoVideo")->activeSelf());
    EXPECT_FALSE(Obj("Canvas/Reward")->activeSelf());
    EXPECT_EQ(ScoreManager::TotalCoins, 0);

    Selector().Hide(Obj("Canvas/NoVideo"));
    EXPECT_FALSE(Obj("Canvas/NoVideo")->activeSelf());
}

TEST_F(CLManagerTest, AWatchedVideoPaysAThousandCoinsAndShowsTheReward) {
    // The ads must start before the selector opens, because StartLiveAds loads a scene of its own
    // that would otherwise replace it. The manager stays alive through the later load.
    StartLiveAds(engine);
    Open(0);
    Selector().AfterWatch_Video();
    // Asking for the video is not enough; the reward may appear only once it has been watched,
    // which the six seconds allow for.
    EXPECT_FALSE(Obj("Canvas/Reward")->activeSelf());
    Run(6);
    EXPECT_EQ(ScoreManager::TotalCoins, 1000);
    // The coins must reach the stored total as well as the one in memory, or they would be lost on
    // the next start.
    EXPECT_EQ(engine.settings().GetInt(Keys::TotalCoins), 1000);
    EXPECT_TRUE(Obj("Canvas/Reward")->activeSelf());
    EXPECT_EQ(Obj("Canvas/Reward/Text")->GetComponent<Text>()->text,
              "Congratulation! you have won 1000 Coins");
    EXPECT_FALSE(Obj("Canvas/NoVideo")->activeSelf());
}

TEST_F(CLManagerTest, ARewardArrivingAfterTheSelectorHasGoneIsStillPaid) {
    StartLiveAds(engine);
    Open(0);
    Selector().AfterWatch_Video();
    // The load goes through during the run that follows, so the selector is gone before the reward
    // arrives. The payment therefore cannot depend on the selector or its scene's objects.
    engine.LoadScene("Elsewhere");
    Run(6);
    ASSERT_EQ(engine.activeSceneName(), "Elsewhere");
    EXPECT_EQ(ScoreManager::TotalCoins, 1000);
}

}  // namespace
}  // namespace wf::test
