// The level controller's start of a level or of the story, its instructions, fades and control
// schemes, in a small scene with a level table of its own.
#include "levels/GameManager.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "support/Harness.h"
#include "wardrobe/InAppPurchase.h"

namespace wf::test {
namespace {

// The typing test turns seconds into a number of Step calls with this rate, so it has to match the
// frame length the harness steps by. At 60, the 1.65 s of "Hello" are 99 frames.
constexpr int kFps = 60;

// A controller with `levelCount` levels. Every level has a content root "Level<n>" with a start
// point at (n, 0, 2n) turned n degrees, except level 2, whose record is empty. Level 1 switches
// "Blocker" off and "Extra" on; level 13 opens with the dialogue box.
std::string Fixture(int levelCount) {
    // The two strings fill the two placeholders of the scene below: records become the
    // controller's level table, roots become further scene objects. Each root brings its own
    // leading comma because it follows the Popup object, so a table of zero levels still gives
    // valid JSON.
    std::string records, roots;
    for (int n = 0; n < levelCount; ++n) {
        std::string record;
        // No LevelData and no PlayerPos here, and no content root is added either. This is the
        // case of a level that must start with nothing to switch on and nowhere to place the girl.
        if (n == 2) {
            record = R"({ "LevelInfo": "Nothing here." })";
        } else {
            // Doubled braces are literal braces to fmt; the single ones take the arguments. For n
            // = 3 the record points at "@lv3" and "@start3" and pays 175.
            record = fmt::format(
                R"({{ "LevelData": "@lv{0}", "PlayerPos": "@start{0}", "LevelInfo": "Task {0}.",
                     "levelReward": {1}, "ChatBox": {2} }})",
                n, 100 + 25 * n, n == 13 ? "true" : "false");
            roots += fmt::format(
                R"(,{{ "name": "Level{0}", "id": "lv{0}", "active": false,
                      "children": [ {{ "name": "Start", "id": "start{0}",
                                       "position": [{0}, 0, {1}], "rotation": [0, {0}, 0] }} ] }})",
                n, 2 * n);
        }
        if (n == 1) {
            // Takes the closing brace off again so that two more fields can be appended, and the
            // appended text closes the record itself. The null entry in DisableObject is
            // deliberate: the start has to step over it and still switch the blocker off.
            record.pop_back();
            record += R"(, "EnableObject": ["@extra"], "DisableObject": ["@blocker", null] })";
        }
        records += (n ? "," : "") + record;
    }
    // The starting states matter to the tests. Both girls are off and stand at (-9, 0, -9), so a
    // placed girl can be told from one left alone. Controls starts on while its neighbours start
    // off, so the tests can see the start switch it off and StartOk bring it back.
    return fmt::format(R"({{ "scene": "Level", "objects": [
        {{ "name": "GM", "id": "gm", "components": [
            {{ "type": "GameManager", "levels": [ {0} ],
              "StoryScene": "@story", "StoryScenePos": "@storypos", "Player": ["@girl1", "@girl2"],
              "PlayModeGUI": ["@pause"], "CharacterGUI": ["@jump"], "CarGUI": ["@drive"],
              "Joystick": "@joystick", "Controls": "@controls", "sprint": "@sprint",
              "MainCamera": "@cam", "CarCamera": "@carcam", "Map": "@map", "Click": "click",
              "StartView": "@view:Image", "f_Image": "@fade:Image",
              "StatementText": "@statement:Text", "OkButton": "@ok",
              "Instruction": "@instruction", "PopupCanvas": "@popup:Canvas", "Info": "@info",
              "SkipLevel_button": "@skip:Button", "DashboardCanvas": "@dash:Canvas",
              "KickControls": "@kick", "CheatingCanvas": "@cheat" }},
            {{ "type": "AudioSource", "playOnAwake": false }} ] }},
        {{ "name": "Girl1", "id": "girl1", "active": false, "position": [-9, 0, -9] }},
        {{ "name": "Girl2", "id": "girl2", "active": false, "position": [-9, 0, -9] }},
        {{ "name": "Story", "id": "story", "active": false, "children": [
            {{ "name": "Pos", "id": "storypos", "position": [7, 0, 7], "rotation": [0, 90, 0] }} ] }},
        {{ "name": "Extra", "id": "extra", "active": false }},
        {{ "name": "Blocker", "id": "blocker" }},
        {{ "name": "Cam", "id": "cam" }},
        {{ "name": "CarCam", "id": "carcam", "active": false }},
        {{ "name": "Dash", "id": "dash", "components": [ {{ "type": "Canvas" }} ] }},
        {{ "name": "UI", "components": [ {{ "type": "Canvas" }} ], "children": [
            {{ "name": "Pause", "id": "pause", "active": false }},
            {{ "name": "Jump", "id": "jump", "active": false }},
            {{ "name": "Drive", "id": "drive", "active": false }},
            {{ "name": "Sprint", "id": "sprint", "active": false }},
            {{ "name": "Joystick", "id": "joystick", "active": false }},
            {{ "name": "Controls", "id": "controls" }},
            {{ "name": "Map", "id": "map", "active": false }},
            {{ "name": "Kick", "id": "kick", "active": false }},
            {{ "name": "Cheat", "id": "cheat", "active": false }},
            {{ "name": "View", "id": "view", "components": [
                {{ "type": "Image" }}, {{ "type": "CanvasGroup" }} ] }},
            {{ "name": "Fade", "id": "fade", "active": false, "components": [
                {{ "type": "Image" }}, {{ "type": "CanvasGroup" }} ] }} ] }},
        {{ "name": "Popup", "id": "popup", "components": [ {{ "type": "Canvas" }} ], "children": [
            {{ "name": "Instruction", "id": "instruction", "active": false, "children": [
                {{ "name": "Statement", "id": "statement", "components": [ {{ "type": "Text" }} ] }},
                {{ "name": "OK", "id": "ok", "active": false,
                   "components": [ {{ "type": "Button" }} ] }} ] }},
            {{ "name": "Info", "id": "info", "active": false }},
            {{ "name": "Skip", "id": "skip", "components": [ {{ "type": "Button" }} ] }} ] }}
        {1} ] }})",
                       records, roots);
}

class GameManagerTest : public EngineTest {
protected:
    // Stores the progress, loads the fixture and runs the first frame (the controller's Start).
    void StartScene(int introduction, int level, int savedLevel = 0, int levelCount = 32) {
        // The progress has to be stored before the scene is loaded and stepped, because the
        // controller reads it when it starts. Storing it afterwards would leave the tests running
        // on whatever level was read first.
        SettingsStore& store = engine.settings();
        store.SetInt("Introduction", introduction);
        store.SetInt("Level", level);
        store.SetInt("SavedLevel", savedLevel);
        LoadInline("Level", Fixture(levelCount));
        gm = Obj("GM")->GetComponent<GameManager>();
        // Besides the start, this frame already takes the first step of the opening fade, which
        // the fade test has to count.
        Step();
    }
    // Reads the object's own switch and ignores its parents. A panel under Popup can therefore
    // count as active here while Popup itself is off.
    bool Active(const std::string& path) { return Obj(path)->activeSelf(); }
    std::vector<std::string> ActiveLevels() {
        std::vector<std::string> on;
        // Goes by the name prefix of the scene's root objects, which in this fixture fits just the
        // content roots. Comparing the whole returned list proves both that the right level is on
        // and that no other one is.
        for (GameObject* root : engine.sceneRoots())
            if (root->name.rfind("Level", 0) == 0 && root->activeSelf()) on.push_back(root->name);
        return on;
    }
    // The object must carry a CanvasGroup, as View and Fade do; there is no check for a missing
    // one.
    float Alpha(const std::string& path) { return Obj(path)->GetComponent<CanvasGroup>()->alpha; }
    bool Warned(const std::string& part) {
        for (const LogLine& line : log.lines())
            if (line.level == LogLevel::Warning && line.text.find(part) != std::string::npos)
                return true;
        return false;
    }

    // Set by StartScene and owned by the loaded scene. Each further StartScene replaces the scene
    // and this pointer with it, so pointers fetched from the earlier scene must not be used
    // afterwards.
    GameManager* gm = nullptr;
};

// ---- start of the scene -----------------------------------------------------------------------

TEST_F(GameManagerTest, FreshStorePlaysTheStoryWithTheFirstGirl) {
    // Introduction 0 selects the story instead of a level. The girl has to leave (-9, 0, -9) for
    // the story's own marker at (7, 0, 7) and take over its turn of 90 degrees.
    StartScene(0, 0);
    EXPECT_TRUE(Active("Story"));
    EXPECT_TRUE(ActiveLevels().empty());
    EXPECT_EQ(gm->LevelID, 0);
    EXPECT_TRUE(Active("Girl1"));
    EXPECT_FALSE(Active("Girl2"));
    const Transform& girl = Obj("Girl1")->transform();
    EXPECT_NEAR(glm::distance(girl.position(), vec3(7, 0, 7)), 0, 1e-4);
    EXPECT_NEAR(girl.eulerAngles().y, 90, 1e-3);
    EXPECT_FALSE(Active("UI/Pause"));
    EXPECT_TRUE(Obj("Popup/Skip")->GetComponent<Button>()->interactable);
}

TEST_F(GameManagerTest, LevelStartSwitchesOnItsContentAndPlacesTheChosenGirl) {
    // The ID is the index into the Player list, so 1 means Girl2. Run is set to true beforehand to
    // show that the start of a level clears it; left at false, the check further down would prove
    // nothing.
    InAppPurchase::ID = 1;
    GameManager::Run = true;
    StartScene(1, 1);
    EXPECT_EQ(gm->LevelID, 1);
    EXPECT_FALSE(Warned("Level"));
    EXPECT_EQ(ActiveLevels(), std::vector<std::string>{"Level1"});
    EXPECT_FALSE(Active("Story"));
    EXPECT_FALSE(Active("Girl1"));
    ASSERT_TRUE(Active("Girl2"));
    const Transform& girl = Obj("Girl2")->transform();
    EXPECT_NEAR(glm::distance(girl.position(), vec3(1, 0, 2)), 0, 1e-4);
    EXPECT_NEAR(girl.eulerAngles().y, 1, 1e-3);
    // The level's own switches, an empty entry among them skipped.
    EXPECT_TRUE(Active("Extra"));
    EXPECT_FALSE(Active("Blocker"));
    EXPECT_FALSE(GameManager::Run);
    EXPECT_FALSE(Active("UI/Controls"));
    EXPECT_FALSE(Active("UI/Pause"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Active("UI/View"));
}

TEST_F(GameManagerTest, LevelWithoutContentStillStarts) {
    // The record of level 2 names no start point, so the girl is switched on but stays at her
    // place in the scene file, and no content root comes on.
    StartScene(1, 2);
    EXPECT_EQ(gm->LevelID, 2);
    EXPECT_TRUE(ActiveLevels().empty());
    EXPECT_TRUE(Active("Girl1"));
    EXPECT_NEAR(glm::distance(Obj("Girl1")->transform().position(), vec3(-9, 0, -9)), 0, 1e-4);
    EXPECT_FALSE(Active("UI/Controls"));
}

TEST_F(GameManagerTest, PublishesItselfUntilTheSceneGoes) {
    // There is no Step here on purpose: Instance has to be set by loading alone, so that others
    // can reach the controller before its first frame. Loading a scene without a controller must
    // then clear it, or it would point at a destroyed object.
    LoadInline("Level", Fixture(1));
    EXPECT_EQ(GameManager::Instance, Obj("GM")->GetComponent<GameManager>());
    LoadInline("Other", R"({ "scene": "Other", "objects": [ { "name": "X" } ] })");
    EXPECT_EQ(GameManager::Instance, nullptr);
}

// A stored level outside the table is moved to the nearest end: 99 of 32 levels plays 31, -1 plays
// 0, and 5 with a table of four plays 3. The value 32 is the closest miss, one past the last
// index.
struct StoredLevelCase {
    int stored;
    int tableSize;
    int played;
};

class StoredLevelTest : public GameManagerTest,
                        public ::testing::WithParamInterface<StoredLevelCase> {};

TEST_P(StoredLevelTest, PlaysANearbyLevelAndSaysWhichValueWasStored) {
    const StoredLevelCase c = GetParam();
    StartScene(1, c.stored, 0, c.tableSize);
    EXPECT_EQ(gm->LevelID, c.played);
    EXPECT_EQ(ActiveLevels(), std::vector<std::string>{"Level" + std::to_string(c.played)});
    // The space after the number makes the search match the whole value, so a warning about level
    // 32 could not pass for one about level 3. The warning must name the stored value and not the
    // one played.
    EXPECT_TRUE(Warned("Stored Level " + std::to_string(c.stored) + " "));
    // The rest of the level reads the same record.
    gm->LevelInstructions();
    // Long enough for the typing to end: "Task 31." has 8 characters and needs 1 + 0.4 + 0.4 = 1.8
    // s.
    Run(3);
    EXPECT_EQ(Obj("Popup/Instruction/Statement")->GetComponent<Text>()->text,
              fmt::format("Task {}.", c.played));
}

INSTANTIATE_TEST_SUITE_P(OutOfRange, StoredLevelTest,
                         ::testing::Values(StoredLevelCase{32, 32, 31}, StoredLevelCase{99, 32, 31},
                                           StoredLevelCase{-1, 32, 0}, StoredLevelCase{5, 4, 3}));

TEST_F(GameManagerTest, EmptyTableWarnsAndStartsNothing) {
    // With no records at all there is no index to move to, so LevelID stays 0. The girl still
    // appears and the instructions still run, with an empty text, which must not read a record
    // that does not exist.
    StartScene(1, 3, 0, 0);
    EXPECT_EQ(gm->LevelID, 0);
    EXPECT_TRUE(Active("Girl1"));
    gm->LevelInstructions();
    Run(2);
    // An empty text takes 1.4 s before OK is shown, so the two seconds above are enough.
    EXPECT_TRUE(Active("Popup/Instruction/OK"));
    EXPECT_TRUE(Warned("stored Level 3"));
}

// The button is usable when the level being played is at least the stored SavedLevel. Level 10 of
// 10 qualifies and level 3 of 10 does not. In the story case the stored level 5 would pass against
// 4, but the story counts as level 0, and 0 is below 4.
struct SkipCase {
    int introduction, level, savedLevel;
    bool usable;
};

class SkipButtonTest : public GameManagerTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipButtonTest, UsableOnlyFromTheNewestUnlockedLevelOn) {
    const SkipCase c = GetParam();
    StartScene(c.introduction, c.level, c.savedLevel);
    EXPECT_EQ(Obj("Popup/Skip")->GetComponent<Button>()->interactable, c.usable);
}

INSTANTIATE_TEST_SUITE_P(Levels, SkipButtonTest,
                         ::testing::Values(SkipCase{1, 3, 10, false},  // replaying an old level
                                           SkipCase{1, 10, 10, true}, SkipCase{1, 11, 10, true},
                                           SkipCase{0, 5, 4, false}));  // the story is level 0

// ---- instructions -----------------------------------------------------------------------------

struct TypingCase {
    // UTF-8 text. The typing time goes by characters and not bytes: the last case has 5 bytes but
    // 4 characters, so it takes 1 + 0.2 + 0.4 = 1.6 s, where counting bytes would give 1.65 s.
    std::string text;
    double seconds;  // until OK is shown
};

class InstructionTest : public GameManagerTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(InstructionTest, TypesTheTextThenStopsTimeUntilOk) {
    const TypingCase c = GetParam();
    StartScene(1, 5);
    // The text is replaced after the level has started, which works because LevelInstructions
    // reads the record when it is called.
    gm->levels[5].LevelInfo = c.text;
    gm->LevelInstructions();
    EXPECT_TRUE(Active("Popup/Instruction"));
    Text* statement = Obj("Popup/Instruction/Statement")->GetComponent<Text>();
    EXPECT_EQ(statement->text, "");

    // Adding 0.5 rounds to the nearest frame. Without it a product such as 98.9999 would be cut to
    // 98 and the test would look one frame too early.
    const int frames = static_cast<int>(c.seconds * kFps + 0.5);
    // One frame before the end the whole text already stands there, but OK is hidden and time
    // runs. The next single frame brings both changes, which pins the duration to the exact frame.
    Step(frames - 1);
    EXPECT_FALSE(Active("Popup/Instruction/OK"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(statement->text, c.text);
    Step();
    EXPECT_TRUE(Active("Popup/Instruction/OK"));
    EXPECT_EQ(Time::timeScale(), 0);

    // The frames go on while game time is stopped, and nothing but the call of StartOk may set
    // time running again.
    Run(5);
    EXPECT_EQ(Time::timeScale(), 0);
    gm->StartOk();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Active("Popup/Instruction"));
    EXPECT_FALSE(Active("Popup"));
}

// n characters take 1 s + n x 0.05 s + 0.4 s; a letter of two bytes is one character.
INSTANTIATE_TEST_SUITE_P(Texts, InstructionTest,
                         ::testing::Values(TypingCase{"Hello", 1.65}, TypingCase{"", 1.4},
                                           TypingCase{"Caf\xC3\xA9", 1.6}));

TEST_F(GameManagerTest, EachTypedCharacterClicksUnlessSoundsAreOff) {
    // The setting is inverted: 0 means sounds are on and 1 means they are off. Each pass loads the
    // scene anew, so the list of played clips starts empty and the first pass cannot add to the
    // second.
    for (int sound : {0, 1}) {
        SCOPED_TRACE(sound);
        engine.settings().SetInt("sound", sound);
        StartScene(1, 5);
        AudioSource* source = Obj("GM")->GetComponent<AudioSource>();
        gm->LevelInstructions();
        Run(3);
        // "Task 5." has 7 characters, so 7 clicks are expected, its space and full stop included.
        // They are typed within 1.75 s, well inside the three seconds.
        ASSERT_EQ(source->plays().size(), sound == 0 ? std::string("Task 5.").size() : 0u);
        for (const AudioSource::Played& p : source->plays()) {
            EXPECT_EQ(p.clip, "click");
            EXPECT_FLOAT_EQ(p.volume, 0.6f);
        }
    }
}

// ---- OK and the control schemes ---------------------------------------------------------------

TEST_F(GameManagerTest, OkHandsOnFootControlToThePlayer) {
    StartScene(1, 3);
    gm->StartOk();
    EXPECT_TRUE(gm->timerStart);
    EXPECT_TRUE(Active("UI/Pause"));
    EXPECT_TRUE(Active("UI/Map"));
    EXPECT_TRUE(Active("UI/Jump"));
    EXPECT_TRUE(Active("UI/Controls"));
    EXPECT_TRUE(Active("UI/Joystick"));
    // The dashboard is hidden by disabling its Canvas component, not by switching off the object,
    // so the check has to look at the component.
    EXPECT_FALSE(Obj("Dash")->GetComponent<Canvas>()->enabled());
    EXPECT_EQ(Obj("Girl1")->tag, "Player");
}

TEST_F(GameManagerTest, LevelZeroShowsOnlyTheJoystick) {
    // CharacterControls is called directly, without StartOk. On level 0 it must leave the buttons
    // of the CharacterGUI list off, while the joystick comes on as on other levels.
    StartScene(1, 0);
    gm->CharacterControls();
    EXPECT_TRUE(Active("UI/Joystick"));
    EXPECT_FALSE(Active("UI/Jump"));
}

// What StartOk has to show on one level. The pause button is not a field because it is expected on
// each of them, and the map is missing on the football level alone.
struct OkCase {
    int level;
    bool kick, cheat, onFoot, map;
};

class OkSchemeTest : public GameManagerTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(OkSchemeTest, SpecialLevelsGetTheirOwnControls) {
    const OkCase c = GetParam();
    StartScene(1, c.level);
    gm->StartOk();
    EXPECT_EQ(Active("UI/Kick"), c.kick);
    EXPECT_EQ(Active("UI/Cheat"), c.cheat);
    EXPECT_EQ(Active("UI/Controls"), c.onFoot);
    // The kick zone must know her too.
    EXPECT_EQ(Obj("Girl1")->tag == "Player", c.onFoot || c.kick);
    EXPECT_EQ(Active("UI/Map"), c.map);
    EXPECT_TRUE(Active("UI/Pause"));
}

INSTANTIATE_TEST_SUITE_P(Levels, OkSchemeTest,
                         ::testing::Values(OkCase{4, true, false, false, false},    // football
                                           OkCase{13, false, false, false, true},   // dialogue
                                           OkCase{20, false, true, false, true},    // exam
                                           OkCase{21, false, false, true, true}));  // on foot

TEST_F(GameManagerTest, CarModeSwapsControlsAndCameras) {
    StartScene(1, 3);
    gm->StartOk();
    // Getting into the car takes two calls, one for the car's controls and one for the player
    // herself. Together they must leave a single camera on and the girl switched off; the
    // dashboard appears by enabling its Canvas.
    gm->CarControls();
    gm->PlayerCar();
    EXPECT_TRUE(Active("UI/Drive"));
    EXPECT_FALSE(Active("UI/Controls"));
    EXPECT_FALSE(Active("UI/Sprint"));
    EXPECT_TRUE(Obj("Dash")->GetComponent<Canvas>()->enabled());
    EXPECT_TRUE(Active("CarCam"));
    EXPECT_FALSE(Active("Cam"));
    EXPECT_FALSE(Active("Girl1"));
    gm->CharacterControlsOff();
    EXPECT_FALSE(Active("UI/Jump"));
    EXPECT_FALSE(Active("UI/Joystick"));
}

TEST_F(GameManagerTest, InfoPopupOpensAndClosesWithTimeRunning) {
    StartScene(1, 3);
    gm->StartOk();
    // Time is stopped first so that the check after LevelInfo can tell that opening the popup sets
    // it running.
    Time::SetTimeScale(0);
    gm->LevelInfo();
    EXPECT_TRUE(Active("Popup"));
    EXPECT_TRUE(Active("Popup/Info"));
    EXPECT_EQ(Time::timeScale(), 1);
    gm->InfoOk();
    EXPECT_FALSE(Active("Popup"));
    EXPECT_FALSE(Active("Popup/Info"));
    // One click sound in total over StartOk, LevelInfo and InfoOk.
    EXPECT_EQ(Obj("GM")->GetComponent<AudioSource>()->plays().size(), 1u);
}

// ---- fades ------------------------------------------------------------------------------------

TEST_F(GameManagerTest, StartViewFadesOutInAHundredSteps) {
    StartScene(1, 3);
    EXPECT_TRUE(Active("UI/View"));
    // Each frame takes 0.01 off, and StartScene has already run the first one. So 49 more frames
    // make 50 steps and 0.5, and another 50 bring exactly 0. The view is switched off one frame
    // after that, not together with the last step.
    EXPECT_NEAR(Alpha("UI/View"), 0.99f, 1e-5);
    Step(49);
    EXPECT_NEAR(Alpha("UI/View"), 0.5f, 1e-5);
    Step(50);
    EXPECT_EQ(Alpha("UI/View"), 0);
    EXPECT_TRUE(Active("UI/View"));
    Step();
    EXPECT_FALSE(Active("UI/View"));
}

TEST_F(GameManagerTest, BlackFadeTakesTwentyOneFramesEachWayWithASecondBetween) {
    StartScene(1, 3);
    gm->ImageFade();
    EXPECT_TRUE(Active("UI/Fade"));
    // The call itself makes the first step of 0.05, so 19 more frames reach 1 with the 20th step.
    // Step 21 changes nothing visible any more.
    EXPECT_NEAR(Alpha("UI/Fade"), 0.05f, 1e-5);
    Step(19);
    EXPECT_EQ(Alpha("UI/Fade"), 1);
    Step(61);  // the 21st step and the second of black
    EXPECT_EQ(Alpha("UI/Fade"), 1);
    Step();
    EXPECT_NEAR(Alpha("UI/Fade"), 0.95f, 1e-5);
    // The step before was the first one down. Of these 20 frames the 19th reaches 0 and the last
    // is step 21; the image goes off one frame later.
    Step(20);
    EXPECT_EQ(Alpha("UI/Fade"), 0);
    EXPECT_TRUE(Active("UI/Fade"));
    Step();
    EXPECT_FALSE(Active("UI/Fade"));

    gm->FadeInOut();
    EXPECT_TRUE(Active("UI/Fade"));
    // FadeInOut runs just the way down, starting in the call. That leaves 20 steps and the frame
    // that switches the image off, 21 in all.
    EXPECT_NEAR(Alpha("UI/Fade"), 0.95f, 1e-5);
    Step(21);
    EXPECT_FALSE(Active("UI/Fade"));
}

TEST_F(GameManagerTest, ANewFadeReplacesTheRunningOne) {
    StartScene(1, 3);
    gm->ImageFade();
    // Here the first fade stands at 0.55 and is still rising. The new one has to take over the
    // same image at once and end after its own 21 frames, as if nothing had run before it.
    Step(10);
    gm->FadeInOut();
    Step(21);
    EXPECT_FALSE(Active("UI/Fade"));
    Run(3);  // the first fade must not come back
    EXPECT_FALSE(Active("UI/Fade"));
}

}  // namespace
}  // namespace wf::test
