// The dialogue box in a small level scene: a level (number 1) whose record opens with a talk
// after OK, a girl, the teacher she talks to, the play buttons and the outcome's pieces.
#include "story/ChatBox.h"

#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/NavMeshAgent.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "levels/GameManager.h"
#include "support/Harness.h"
#include "world/NavMeshTest.h"

namespace wf::test {
namespace {

// `talks` is the JSON of level 1's talks; `box` extra fields of the ChatBox.
std::string Scene(const std::string& talks, const std::string& box = "") {
    // `talks` lands inside the talk array at {0}. `box` is pasted in after Lvl_Num at {1}, so it
    // must be empty or begin with a comma. Both `levels` and `Lvl_Num` open with an empty record,
    // because level number 1 is used as an index. The box, the play buttons, the outcome and the
    // checkpoints start inactive, so a test that finds one active knows it was switched on.
    return fmt::format(R"({{ "scene": "Talk", "objects": [
        {{ "name": "GM", "components": [ {{ "type": "GameManager",
            "levels": [ {{}}, {{ "ChatBox": true, "LevelInfo": "Talk.", "PlayerPos": "@start" }} ],
            "References": "@refs", "Player": ["@girl"], "PlayModeGUI": ["@pause"],
            "CharacterGUI": ["@jump"], "Joystick": "@joystick", "Controls": "@controls",
            "MainCamera": "@cam", "SuccessFailCam": "@outcome", "DashboardCanvas": "@dash:Canvas",
            "PopupCanvas": "@popup:Canvas", "Win": "@win" }} ] }},
        {{ "name": "Start", "id": "start", "position": [0, 0, 0] }},
        {{ "name": "Girl", "id": "girl", "active": false,
           "components": [ {{ "type": "Animator", "controller": "Girl" }} ] }},
        {{ "name": "Teacher", "id": "teacher",
           "components": [ {{ "type": "Animator", "controller": "Teacher" }} ] }},
        {{ "name": "Walker", "id": "walker",
           "components": [ {{ "type": "NavMeshAgent", "enabled": false }},
                           {{ "type": "NavMeshTest", "enabled": false }} ] }},
        {{ "name": "Cam", "id": "cam", "components": [ {{ "type": "Camera" }} ] }},
        {{ "name": "TalkCam", "id": "talkcam", "active": false, "position": [0, 0, 0],
           "components": [ {{ "type": "Camera" }} ] }},
        {{ "name": "CamEnd", "id": "camend", "position": [10, 0, 0] }},
        {{ "name": "Look", "id": "look", "position": [0, 0, 5] }},
        {{ "name": "Outcome", "id": "outcome", "active": false }},
        {{ "name": "CheckA", "id": "checka", "active": false }},
        {{ "name": "CheckB", "id": "checkb", "active": false }},
        {{ "name": "Dash", "id": "dash", "components": [ {{ "type": "Canvas", "enabled": false }} ] }},
        {{ "name": "Popup", "id": "popup", "components": [ {{ "type": "Canvas" }} ],
           "children": [ {{ "name": "Win", "id": "win", "active": false }} ] }},
        {{ "name": "UI", "children": [
            {{ "name": "Pause", "id": "pause", "active": false }},
            {{ "name": "Jump", "id": "jump", "active": false }},
            {{ "name": "Joystick", "id": "joystick", "active": false }},
            {{ "name": "Controls", "id": "controls", "active": false }},
            {{ "name": "Box", "id": "box", "active": false, "children": [
                {{ "name": "Photo", "id": "photo", "components": [ {{ "type": "Image" }} ] }},
                {{ "name": "Line", "id": "line", "components": [ {{ "type": "Text" }} ] }},
                {{ "name": "Next", "id": "next", "active": false }},
                {{ "name": "Close", "id": "close", "active": false }} ] }} ] }},
        {{ "name": "Refs", "id": "refs", "components": [ {{ "type": "ChatBox", "enabled": false,
            "PlayerImage": ["girl1_skin1"], "DialogBox": "@box", "NextBtn": "@next",
            "D_OffBtn": "@close", "Dialogtext": "@line:Text", "DialogPhoto": "@photo:Image",
            "Lvl_Num": [ {{}}, {{ "talk": [ {0} ] }} ] {1} }} ] }}
    ] }})",
                       talks, box);
}

// Line of the teacher, of the girl, and a two-line talk of both.
std::string TeacherLine(const std::string& chat, const std::string& extra = "") {
    // `chat` goes into the JSON unescaped, so it can't hold quotes or backslashes. `extra` adds
    // fields to this line and has to begin with a comma.
    return fmt::format(
        R"({{ "chat": "{}", "Other": true, "img": "portrait_teacher", "OtherPerson": "@teacher",
             "OppAnim": "agressiveTalk" {} }})",
        chat, extra);
}
// Has no `img`: the girl's portrait comes from the box's PlayerImage list.
std::string GirlLine(const std::string& chat, const std::string& extra = "") {
    return fmt::format(R"({{ "chat": "{}", "Me": true, "PlayerAnim": "Idle_Neutral_1" {} }})", chat,
                       extra);
}
// `lines` are joined with commas by the caller. `extra` belongs to the talk as a whole, such as
// its camera, and not to one line.
std::string Talk(const std::string& lines, const std::string& extra = "") {
    return fmt::format(R"({{ "chatNum": [ {} ] {} }})", lines, extra);
}

class ChatBoxTest : public EngineTest {
protected:
    // Starts level 1 and confirms its instructions, which opens its first talk.
    void Open(const std::string& scene) {
        // Both are stored before the load, so that the scene comes up on level 1, whose record
        // asks for the talk.
        engine.settings().SetInt("Introduction", 1);
        engine.settings().SetInt("Level", 1);
        LoadInline("Talk", scene);
        Step();
        gm = Obj("GM")->GetComponent<GameManager>();
        box = Obj("Refs")->GetComponent<ChatBox>();
        gm->StartOk();
    }
    bool Active(const std::string& path) { return Obj(path)->activeInHierarchy(); }
    // The namespace is needed because this method's own name hides the Text component inside the
    // class.
    std::string Text() { return Obj("UI/Box/Line")->GetComponent<wf::Text>()->text; }
    std::string Portrait() {
        const Sprite* s = Obj("UI/Box/Photo")->GetComponent<Image>()->sprite;
        return s ? s->name : "";
    }
    std::string State(const char* path) {
        return Obj(path)->GetComponent<Animator>()->currentStateName();
    }

    // Both stay null until Open has loaded a scene, so a test has to call it before using them.
    GameManager* gm = nullptr;
    ChatBox* box = nullptr;
};

TEST_F(ChatBoxTest, TwoLinesShowNextThenCloseEachASecondLaterAndHandControlBack) {
    Open(Scene(Talk(TeacherLine("Hello.") + "," + GirlLine("Hi!"))));
    // OK opened the talk instead of the controls.
    EXPECT_TRUE(box->enabled());
    EXPECT_TRUE(Active("UI/Box"));
    EXPECT_EQ(Text(), "Hello.");
    EXPECT_FALSE(Active("UI/Joystick"));
    EXPECT_FALSE(Active("UI/Pause"));
    Step();  // the box's start step: the next line is line 1
    EXPECT_EQ(box->TalkNumber, 0);
    EXPECT_EQ(box->DialogNumber, 1);

    // 0.95 and then 0.1 seconds fall on either side of the one second delay. The frame already
    // stepped adds about 0.017, which still keeps the first check under a second.
    Run(0.95);
    EXPECT_FALSE(Active("UI/Box/Next"));
    Run(0.1);
    EXPECT_TRUE(Active("UI/Box/Next"));
    EXPECT_FALSE(Active("UI/Box/Close"));

    // The delay starts anew with each line, and "next" is hidden until then, so the player can't
    // skip ahead at once.
    box->LevelStatements();  // "next"
    EXPECT_EQ(Text(), "Hi!");
    EXPECT_FALSE(Active("UI/Box/Next"));
    Run(0.95);
    EXPECT_FALSE(Active("UI/Box/Close"));
    Run(0.1);
    EXPECT_TRUE(Active("UI/Box/Close"));
    EXPECT_FALSE(Active("UI/Box/Next"));

    box->BoxOff();
    EXPECT_FALSE(Active("UI/Box"));
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(box->TalkNumber, 1);
    EXPECT_EQ(box->DialogNumber, 0);
    EXPECT_TRUE(Active("UI/Joystick"));
    EXPECT_TRUE(Active("UI/Pause"));
    EXPECT_FALSE(Active("Outcome"));  // no win without AllowWin
}

TEST_F(ChatBoxTest, PortraitAndAnimationsAreSetForEveryLineTheOtherSpeakersPortraitWinning) {
    // The third line is written out in full because the helpers give a line one speaker, and this
    // one needs both `Me` and `Other`.
    Open(Scene(Talk(TeacherLine("One.") + "," + GirlLine("Two.") + "," +
                    R"({ "chat": "Three.", "Me": true, "PlayerAnim": "agressiveTalk",
                         "Other": true, "img": "portrait_mother", "OtherPerson": "@teacher",
                         "OppAnim": "Idle_Neutral_1" })")));
    EXPECT_EQ(Portrait(), "portrait_teacher");
    EXPECT_EQ(State("Teacher"), "agressiveTalk");
    Run(1.1);
    box->LevelStatements();
    EXPECT_EQ(Text(), "Two.");
    EXPECT_EQ(Portrait(), "girl1_skin1");
    EXPECT_EQ(State("Girl"), "Idle_Neutral_1");
    Run(1.1);
    box->LevelStatements();  // the last line: both speak
    EXPECT_EQ(Text(), "Three.");
    EXPECT_EQ(Portrait(), "portrait_mother");
    EXPECT_EQ(State("Girl"), "agressiveTalk");
    EXPECT_EQ(State("Teacher"), "Idle_Neutral_1");
}

TEST_F(ChatBoxTest, AllowWinOnTheLastLineWinsOnlyWhenTheBoxCloses) {
    Open(Scene(
        Talk(TeacherLine("Well done.") + "," + TeacherLine("You pass!", R"(, "AllowWin": true)"))));
    Run(1.1);
    box->LevelStatements();
    // Showing the line only notes the win. The 3 seconds that follow show that time alone doesn't
    // bring it on.
    EXPECT_TRUE(box->levelUp);
    Run(3);
    EXPECT_FALSE(Active("Outcome"));
    EXPECT_FALSE(Active("Popup/Win"));

    box->BoxOff();
    EXPECT_TRUE(Active("Outcome"));  // the outcome sequence has the screen
    EXPECT_FALSE(Active("UI/Joystick"));
    EXPECT_FALSE(Active("UI/Jump"));
    EXPECT_FALSE(Active("UI/Pause"));
    // The win panel is looked for after the outcome has had time to run, and the joystick must
    // still be hidden then: closing with a win doesn't hand control back.
    Run(2.1);
    EXPECT_TRUE(Active("Popup/Win"));
    EXPECT_FALSE(Active("UI/Joystick"));
}

// One way of placing checkpoints on a two-line talk, with what should be active after closing. The
// two line fields are JSON fragments that are empty or begin with a comma, as the line helpers
// need.
struct CheckpointCase {
    // Becomes the end of the test's name, where GoogleTest takes letters, digits and underscores
    // but no spaces.
    const char* name;
    const char* firstLine;  // extra fields of line 0
    const char* lastLine;   // extra fields of line 1
    bool aOn, bOn;
};

class ChatBoxCheckpointTest : public ChatBoxTest,
                              public ::testing::WithParamInterface<CheckpointCase> {};

TEST_P(ChatBoxCheckpointTest, ClosingSwitchesOnTheCheckpointOfTheLineItEndsOn) {
    const CheckpointCase c = GetParam();
    Open(Scene(Talk(TeacherLine("Come.", c.firstLine) + "," + GirlLine("Yes.", c.lastLine))));
    Run(1.1);
    box->LevelStatements();
    Run(1.1);
    EXPECT_FALSE(Active("CheckA"));
    EXPECT_FALSE(Active("CheckB"));
    box->BoxOff();
    EXPECT_EQ(Active("CheckA"), c.aOn);
    EXPECT_EQ(Active("CheckB"), c.bOn);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ChatBoxCheckpointTest,
    ::testing::Values(
        CheckpointCase{"LastLinesOwn", "", R"(, "AfterTalkCheckPoint": "@checkb")", false, true},
        // With none on the last line, closing reads line 0, so its checkpoint comes on.
        CheckpointCase{"FirstLinesWhenTheLastHasNone", R"(, "AfterTalkCheckPoint": "@checka")", "",
                       true, false},
        CheckpointCase{"LastLineWinsOverTheFirst", R"(, "AfterTalkCheckPoint": "@checka")",
                       R"(, "AfterTalkCheckPoint": "@checkb")", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The start step runs after line 0 was shown; it must not move a one-line talk past its line.
TEST_F(ChatBoxTest, AOneLineTalkClosesOnItsOwnLine) {
    Open(Scene(Talk(TeacherLine("Off you go!", R"(, "AfterTalkCheckPoint": "@checkb")"))));
    Step();
    EXPECT_EQ(box->DialogNumber, 0);
    Run(1.1);
    EXPECT_TRUE(Active("UI/Box/Close"));
    EXPECT_FALSE(Active("UI/Box/Next"));
    box->BoxOff();
    EXPECT_TRUE(Active("CheckB"));
    EXPECT_TRUE(Active("UI/Joystick"));
}

TEST_F(ChatBoxTest, ATalkInTheCarClosesIntoTheDashboardWithoutTheOnFootControls) {
    // `InCar` is a field of the box and not of the talk, so it goes in as Scene's second argument.
    Open(Scene(Talk(TeacherLine("Buckle up.") + "," + GirlLine("Done.")), R"(, "InCar": true)"));
    Run(1.1);
    box->LevelStatements();
    Run(1.1);
    box->BoxOff();
    EXPECT_FALSE(box->InCar);  // used up
    EXPECT_FALSE(Active("UI/Joystick"));
    EXPECT_FALSE(Active("UI/Jump"));
    // The dashboard's canvas starts disabled in the scene, so it is closing the box that turned it
    // on.
    EXPECT_TRUE(Obj("Dash")->GetComponent<Canvas>()->enabled());
    EXPECT_FALSE(Active("UI/Pause"));  // the play buttons stay as the talk left them
}

TEST_F(ChatBoxTest, TheTalkCameraGlidesWhileOpenAndGivesTheScreenBackOnClose) {
    // The camera fields belong to the talk, the walking ones to the box. Models has a null after
    // the walker, so closing also has to cope with an empty slot.
    Open(
        Scene(Talk(TeacherLine("Look.") + "," + GirlLine("Wow."),
                   R"(, "CameraRun": true, "ChatCamera": "@talkcam:Camera", "FinalPoint": "@camend",
                       "Target": "@look", "cameraspeed": 1)"),
              R"(, "WalkAfterChat": true, "Models": ["@walker", null])"));
    EXPECT_TRUE(Active("TalkCam"));
    EXPECT_FALSE(Active("Cam"));
    Step();  // one frame of glide: 1/60 of the remaining way
    const Transform& cam = Obj("TalkCam")->transform();
    // With a smoothing time of 1 second a frame covers (1/60) / 1 of the 10 units left, about
    // 0.167.
    EXPECT_NEAR(cam.position().x, 10.0f / 60, 1e-3);
    // From x = 0.167 the target at (0, 0, 5) lies slightly to one side, which gives a forward z of
    // about 0.9994, still inside the tolerance.
    EXPECT_NEAR(cam.forward().z, 1, 1e-3);  // looking at the target
    Run(1.1);
    box->LevelStatements();
    Run(1.1);
    box->BoxOff();
    EXPECT_FALSE(Active("TalkCam"));
    EXPECT_TRUE(Active("Cam"));
    // The walker's agent and script are both disabled in the scene and come on together when the
    // box closes. The flag is then cleared, so this happens once.
    EXPECT_TRUE(Obj("Walker")->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_TRUE(Obj("Walker")->GetComponent<NavMeshTest>()->enabled());
    EXPECT_FALSE(box->WalkAfterChat);
}

TEST_F(ChatBoxTest, ASmoothingTimeShorterThanAFrameJumpsToTheEnd) {
    Open(
        Scene(Talk(TeacherLine("Look.") + "," + GirlLine("Wow."),
                   R"(, "CameraRun": true, "ChatCamera": "@talkcam:Camera", "FinalPoint": "@camend",
                       "cameraspeed": 0.001)")));
    // A frame's share would be (1/60) / 0.001, about 16.7 times the way left. It has to be held at
    // the whole way, or the camera would fly past 10. The second frame shows that it stays there.
    Step(2);
    EXPECT_FLOAT_EQ(Obj("TalkCam")->transform().position().x, 10);
}

TEST_F(ChatBoxTest, ALaterTalkOfTheLevelOpensAgainFromItsFirstLine) {
    Open(Scene(Talk(TeacherLine("First.") + "," + GirlLine("Ok.")) + "," +
               Talk(TeacherLine("Second.") + "," + GirlLine("Bye."))));
    Run(1.1);
    box->LevelStatements();
    Run(1.1);
    box->BoxOff();
    box->LevelStatements();  // an errand's talk, or a button
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(Text(), "Second.");
    // Already 1 without a frame in between, unlike the first talk, which gets there in the box's
    // start step.
    EXPECT_EQ(box->DialogNumber, 1);
    Run(1.1);
    EXPECT_TRUE(Active("UI/Box/Next"));
    // Closed with "Bye." still unread. The talk counts as finished all the same, and the next call
    // looks for talk 2.
    box->BoxOff();
    box->LevelStatements();  // no third talk: nothing is shown
    EXPECT_FALSE(Active("UI/Box"));
    // Talks and lines are counted from 0 in the message, so talk 2 is the third one, which this
    // level doesn't have.
    EXPECT_TRUE(log.Contains("ChatBox: no line 0 in talk 2 of level 1"));
}

}  // namespace
}  // namespace wf::test
