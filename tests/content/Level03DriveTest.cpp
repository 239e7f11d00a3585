// Level 3, the school gate, won the way a player wins it: only the stick and the buttons.
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/SettingsStore.h"
#include "progress/StoredKeys.h"
#include "support/DriveHarness.h"

namespace wf::test {
namespace {

using nlohmann::json;

class Level03Drive : public DrivenGameTest {
protected:
    bool Active(const std::string& path) {
        return Send({{"cmd", "active"}, {"path", path}})["active"];
    }
    int Coins() { return Send({{"cmd", "get"}, {"static", "ScoreManager.TotalCoins"}})["value"]; }
    // Runs frames until `path` is active (or not), for at most `seconds`.
    bool WaitFor(const std::string& path, bool active, double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            if (Active(path) == active) return true;
            Wait(0.1);
        }
        return Active(path) == active;
    }
};

TEST_F(Level03Drive, WalkingInThroughTheGateAndTheEntranceToTheReceptionWinsIt) {
    engine.settings().SetInt(Keys::Introduction, 1);
    engine.settings().SetInt(Keys::Level, 3);
    engine.settings().SetInt(Keys::SavedLevel, 3);
    ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();

    // The opening shot of the gate from its own camera, its OK after two seconds, then the
    // typed instructions and their OK.
    Wait(0.1);
    ASSERT_TRUE(Active("Level03/Opening/ShotCamera"));
    Wait(1.4);
    EXPECT_FALSE(Active("Level03/Opening/TutorialCanvas/Hint"));
    ASSERT_TRUE(WaitFor("Level03/Opening/TutorialCanvas/Hint", true, 1));
    Send({{"cmd", "click"}, {"op", "Tutorial.chaloOk"}});
    EXPECT_TRUE(Active("Main Camera"));
    ASSERT_TRUE(WaitFor("PopupCanvas/Instruction/OkButton", true, 20));
    Send({{"cmd", "click"}, {"op", "GameManager.StartOk"}});
    ASSERT_TRUE(WaitFor("GameCanvas/Joystick", true, 1));
    const int coins = Coins();

    // Straight north: the gate and the entrance let her through on her own, and the
    // reception takes the stick away as she arrives at the desk.
    Axis("Vertical", 1);
    ASSERT_TRUE(WaitFor("GameCanvas/Joystick", false, 20)) << "never reached the reception";
    Axis("Vertical", 0);
    EXPECT_FALSE(Active("PopupCanvas/Win"));
    for (const auto& [task, type] :
         {std::pair{"Gate", "OutsideDoor"}, {"Entrance", "InsideDoor"}}) {
        const json who = Send({{"cmd", "get"},
                               {"path", std::string("Level03/Tasks/") + task},
                               {"component", type},
                               {"field", "Player"}})["value"];
        EXPECT_EQ(who, "Girl1") << task << " did not let her through";
    }

    // The secretary checks the card line by line, and the level is won.
    ASSERT_TRUE(WaitFor("Level03/Tasks/IdCheck/CardCanvas/Card", true, 3));
    EXPECT_FALSE(Active("Level03/Tasks/IdCheck/CardCanvas/Card/Class"));
    ASSERT_TRUE(WaitFor("PopupCanvas/Win", true, 8));
    EXPECT_FALSE(Active("Level03/Tasks/IdCheck"));
    EXPECT_EQ(Coins(), coins + 175);
}

}  // namespace
}  // namespace wf::test
