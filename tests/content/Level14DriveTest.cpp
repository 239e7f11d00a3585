// Level 14, homework, played from its opening flight to the win by clicks and the stick only.
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "progress/StoredKeys.h"
#include "support/DriveHarness.h"

namespace wf::test {
namespace {

class Level14Drive : public DrivenGameTest {
protected:
    bool Active(const std::string& path) {
        return Send({{"cmd", "active"}, {"path", path}})["active"];
    }
    void Click(const std::string& op) { Send({{"cmd", "click"}, {"op", op}}); }
    json ClickPath(const std::string& path) {
        return json::parse(drive.Answer(json({{"cmd", "click"}, {"path", path}}).dump()));
    }
    int Coins() { return Send({{"cmd", "get"}, {"static", "ScoreManager.TotalCoins"}})["value"]; }
    bool Interactable(const std::string& path) {
        // Held by name: a range over a part of the temporary answer would outlive it.
        const json answer = Send({{"cmd", "buttons"}});
        for (const json& b : answer["buttons"])
            if (b["path"] == path) return b["interactable"];
        return false;
    }
    // Like WalkTo, but lets go of the stick the moment the seat has taken her (the on-foot
    // controls go): the seat puts her beyond the point walked to.
    bool WalkUntilSeated(vec3 towards) {
        GameObject* girl = Obj("Girl1");
        StickPilot pilot(towards, 0.1f);
        bool seated = false;
        for (int frame = 0; frame < 30 * 60 && !seated; ++frame) {
            seated = !Active("GameCanvas/Controls");
            const StickPilot::Steer steer =
                seated ? StickPilot::Steer{} : pilot.Next(engine, *girl);
            Axis("Horizontal", steer.horizontal);
            Axis("Vertical", steer.vertical);
            if (!seated) Send({{"cmd", "step"}, {"frames", 1}});
        }
        return seated;
    }
    bool Bool(const std::string& path, const char* name) {
        return Obj(path)->GetComponent<Animator>()->GetBool(name);
    }
};

TEST_F(Level14Drive, TheRightBookFromTheShelfThenHomeworkAtTheTableWinsTheLevel) {
    engine.settings().SetInt(Keys::Introduction, 1);
    engine.settings().SetInt(Keys::Level, 14);
    ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();

    Wait(0.5);
    EXPECT_TRUE(Active("Level14/Son"));
    EXPECT_FALSE(Active("Level14/Tasks/TableBooks")) << "no homework out yet";
    EXPECT_TRUE(Active("Level14/Mother")) << "placed by the sofa";
    Wait(12);  // the flight, then the typed instructions; time stops for OK
    ASSERT_EQ(Send({{"cmd", "timescale"}})["timescale"], 0);
    Click("GameManager.StartOk");
    Wait(0.3);

    ASSERT_TRUE(WalkTo("Girl1", vec3(-54.5f, 0.1f, -15.5f), 30, 0.4f));
    Wait(0.2);
    ASSERT_TRUE(Active("Level14/HomeShelf"));
    EXPECT_FALSE(Active("GameCanvas/Joystick"));
    EXPECT_FALSE(Active("Level14/Tasks/ShelfSpot"));
    EXPECT_FALSE(Bool("Level14/Mother", "walk"));

    // A wrong book: refused with the notice, and for good.
    EXPECT_TRUE(ClickPath("Level14/HomeShelf/Book2").value("ok", false));
    Wait(0.1);
    EXPECT_TRUE(Active("Level14/HomeShelf/WrongBook"));
    EXPECT_EQ(Send({{"cmd", "get"},
                    {"path", "Level14/HomeShelf/WrongBook"},
                    {"component", "Text"},
                    {"field", "text"}})["value"],
              "Wrong book select");
    EXPECT_FALSE(Interactable("Level14/HomeShelf/Book2"));
    Wait(0.5);
    EXPECT_FALSE(Active("Level14/HomeShelf/WrongBook"));
    EXPECT_FALSE(ClickPath("Level14/HomeShelf/Book2").value("ok", true));

    EXPECT_TRUE(ClickPath("Level14/HomeShelf/Book0").value("ok", false));
    Wait(0.1);
    EXPECT_FALSE(Active("Level14/HomeShelf"));
    EXPECT_TRUE(Active("GameCanvas/Joystick"));
    EXPECT_TRUE(Active("Level14/Tasks/TableBooks"));
    ASSERT_TRUE(Active("Level14/Tasks/Homework"));
    EXPECT_EQ(Obj("Girl1")->GetComponent<Animator>()->currentStateName(), "Stand");

    // Past the dining room's blind, which is up while she is by it.
    ASSERT_TRUE(WalkTo("Girl1", vec3(-44.6f, 0.1f, -15.5f), 30, 0.3f));
    Send({{"cmd", "step"}, {"frames", 4}});
    EXPECT_TRUE(Bool("Level14/Tasks/Blind", "up"));

    const int before = Coins();
    ASSERT_TRUE(WalkUntilSeated(vec3(-43.2f, 0.1f, -15.5f)));
    Wait(0.2);
    const vec3 at = Obj("Girl1")->transform().position();
    EXPECT_LT(glm::distance(vec2(at.x, at.z), vec2(-42.15f, -15.5f)), 0.1f) << "on her chair";
    EXPECT_FALSE(Bool("Level14/Tasks/Blind", "up"));
    EXPECT_TRUE(Bool("Level14/Tasks/TableLamp", "show"));
    EXPECT_FALSE(Active("Level14/Son")) << "gone into the hall";
    EXPECT_EQ(Coins(), before);
    Wait(3);
    EXPECT_EQ(Coins(), before + 450) << "the homework is done";
    Wait(10);
    EXPECT_TRUE(Active("PopupCanvas/Win"));
}

}  // namespace
}  // namespace wf::test
