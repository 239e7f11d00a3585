// Level 13, the teacher, played through the automation interface with inputs alone: the opening,
// OK, the talk in the corridor, walking after the teacher to the staff room and the closing talk
// there, which wins the level.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "engine/Transform.h"
#include "support/DriveHarness.h"

namespace wf::test {
namespace {

using nlohmann::json;

class Level13Drive : public DrivenGameTest {
protected:
    void SetUp() override {
        engine.settings().SetInt("Introduction", 1);
        engine.settings().SetInt("Level", 13);
        engine.settings().SetInt("SavedLevel", 13);
        ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
    }
    void Click(const std::string& op) { Send({{"cmd", "click"}, {"op", op}}); }
    bool Active(const std::string& path) {
        return Send({{"cmd", "active"}, {"path", path}})["active"];
    }
    // The path of a pressable button bound to `op`, or "" when there is none.
    std::string ButtonFor(const std::string& op) {
        const json buttons = Send({{"cmd", "buttons"}})["buttons"];
        for (const json& b : buttons)
            for (const json& o : b["ops"])
                if (o == op && b["interactable"]) return b["path"];
        return "";
    }
    // Runs until a button bound to `op` can be pressed; false after `seconds`.
    bool WaitForButton(const std::string& op, double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            if (!ButtonFor(op).empty()) return true;
            Wait(0.25);
        }
        return !ButtonFor(op).empty();
    }
    std::string Line() {
        return Send({{"cmd", "get"},
                     {"path", "ChatCanvas/DialogBox/Line"},
                     {"component", "Text"},
                     {"field", "text"}})["value"];
    }
    // Reads through a talk of three lines: "next" twice, then "close".
    void TalkThrough(const char* last) {
        for (int next = 0; next < 2; ++next) {
            ASSERT_TRUE(WaitForButton("ChatBox.LevelStatements", 1.5)) << "next " << next;
            Click("ChatBox.LevelStatements");
        }
        EXPECT_EQ(Line(), last);
        ASSERT_TRUE(WaitForButton("ChatBox.BoxOff", 1.5));
        Click("ChatBox.BoxOff");
    }
};

TEST_F(Level13Drive, TalkToTheTeacherFollowHerAndTalkAgainToWin) {
    Wait(1);
    EXPECT_TRUE(Active("CutsceneCanvas/CutscenePanel"));  // the opening can be skipped
    EXPECT_FALSE(Active("Main Camera"));

    ASSERT_TRUE(WaitForButton("GameManager.StartOk", 20));
    EXPECT_TRUE(Active("Main Camera"));
    EXPECT_FALSE(Active("CutsceneCanvas/CutscenePanel"));
    Click("GameManager.StartOk");

    // The talk opens at once, under the talk camera; no joystick until it closes.
    EXPECT_TRUE(Active("ChatCanvas/DialogBox"));
    EXPECT_TRUE(Active("Level13/TalkCamera"));
    EXPECT_FALSE(Active("GameCanvas/Joystick"));
    TalkThrough("Yes, please. Come with me to the staff room, I have the new books there.");
    EXPECT_FALSE(Active("ChatCanvas/DialogBox"));
    EXPECT_TRUE(Active("GameCanvas/Joystick"));
    EXPECT_TRUE(Active("Level13/Tasks/FollowHer"));

    // After her along the corridor to the staff room door, and wait there with her.
    Axis("Vertical", 1);
    for (int step = 0; step < 600 && Obj("Girl1")->transform().position().x < 16.5f; ++step)
        Send({{"cmd", "step"}, {"frames", 5}});
    Axis("Vertical", 0);
    const bool offered = WaitForButton("PositionStayNext.ActiveSecondPerson", 30);
    const vec3 girl = Obj("Girl1")->transform().position();
    const vec3 teacher = Obj("Level13/Teacher")->transform().position();
    ASSERT_TRUE(offered) << "girl at " << girl.x << ", " << girl.z << "; teacher at " << teacher.x
                         << ", " << teacher.z;
    EXPECT_GT(girl.x, 14);

    Click("PositionStayNext.ActiveSecondPerson");
    EXPECT_TRUE(Active("Level13/Tasks/StaffRoomCamera"));
    EXPECT_FALSE(Active("Main Camera"));
    TalkThrough("Thank you, you are a great help. See you in class!");

    Wait(2.5);
    EXPECT_TRUE(Active("PopupCanvas/Win"));
    EXPECT_FALSE(Active("GameCanvas/Joystick"));
}

}  // namespace
}  // namespace wf::test
