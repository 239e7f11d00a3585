// The level openings of MainScene that the story's directors play: each ends on the level's
// instructions with the main camera back (level 0 on the control-scheme chooser first), and the
// skip button cuts a clip-timed one short.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/SettingsStore.h"
#include "story/SkipCutScene.h"
#include "support/DriveHarness.h"

namespace wf::test {
namespace {

using nlohmann::json;

class LevelOpenings : public DrivenGameTest {
protected:
    void Start(int level) {
        engine.settings().SetInt("Introduction", 1);
        engine.settings().SetInt("Level", level);
        engine.settings().SetInt("SavedLevel", level);
        ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
        Step();
    }
    bool Active(const std::string& path) {
        GameObject* o = Obj(path);
        return o && o->activeInHierarchy();
    }
    bool Pressable(const std::string& op) {
        const json buttons = Send({{"cmd", "buttons"}})["buttons"];
        for (const json& b : buttons)
            for (const json& o : b["ops"])
                if (o == op && b["interactable"]) return true;
        return false;
    }
    // Seconds of play until a button bound to `op` can be pressed, or -1 after `limit`.
    double SecondsUntil(const std::string& op, double limit) {
        for (double t = 0; t <= limit; t += 0.1) {
            if (Pressable(op)) return t;
            Wait(0.1);
        }
        return -1;
    }
};

struct Opening {
    int level;
    const char* camera;  // one of the opening's own cameras
    bool panel;          // clip-timed: the cutscene panel with Skip is up while it plays
    double seconds;      // about when the instructions' OK appears
};

class LevelOpeningEnds : public LevelOpenings, public ::testing::WithParamInterface<Opening> {};

TEST_P(LevelOpeningEnds, OnTheInstructionsWithTheMainCameraBack) {
    const Opening c = GetParam();
    Start(c.level);
    Wait(0.5);
    EXPECT_TRUE(Active(c.camera));
    EXPECT_FALSE(Active("Main Camera"));
    EXPECT_EQ(Active("CutsceneCanvas/CutscenePanel"), c.panel);
    const double t = SecondsUntil("GameManager.StartOk", 25);
    ASSERT_GE(t, 0);
    EXPECT_NEAR(t + 0.5, c.seconds, 1.5);
    EXPECT_FALSE(Active(c.camera));
    EXPECT_TRUE(Active("Main Camera"));
    EXPECT_FALSE(Active("CutsceneCanvas/CutscenePanel"));
    Send({{"cmd", "click"}, {"op", "GameManager.StartOk"}});
    EXPECT_FALSE(Active("PopupCanvas/Instruction"));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelOpeningEnds,
                         ::testing::Values(Opening{7, "Level07_Cameras/ShopFront", true, 11.5},
                                           Opening{9, "Level09_Opening/Camera", false, 10.5},
                                           Opening{13, "Level13_Opening/OpeningCamera", true, 11.2},
                                           Opening{15, "Level15_Opening/Camera", false, 11},
                                           Opening{30, "Level30_Cameras/HouseFront", true, 11.5}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(LevelOpenings, LevelZerosShotEndsOnTheControlChooserWhoseOkTypesTheInstructions) {
    Start(0);
    Wait(0.5);
    EXPECT_TRUE(Active("Level00_ShotCamera"));
    EXPECT_FALSE(Active("Main Camera"));
    EXPECT_FALSE(Active("PopupCanvas"));
    Wait(6);
    EXPECT_FALSE(Active("Level00_ShotCamera"));
    EXPECT_TRUE(Active("Main Camera"));
    EXPECT_TRUE(Active("PopupCanvas/ControlsChooser"));
    EXPECT_FALSE(Active("PopupCanvas/Instruction"));
    EXPECT_FALSE(Pressable("GameManager.StartOk"));

    Send({{"cmd", "click"}, {"path", "PopupCanvas/ControlsChooser/Joystick"}});
    EXPECT_EQ(Send({{"cmd", "prefs"}})["prefs"].value("C_Num", -1), 0);
    Send({{"cmd", "click"}, {"path", "PopupCanvas/ControlsChooser/OkButton"}});
    EXPECT_FALSE(Active("PopupCanvas/ControlsChooser"));
    EXPECT_TRUE(Active("PopupCanvas/Instruction"));
    ASSERT_GE(SecondsUntil("GameManager.StartOk", 8), 0);
    Send({{"cmd", "click"}, {"op", "GameManager.StartOk"}});
    EXPECT_TRUE(Active("GameCanvas/Joystick"));
    EXPECT_FALSE(Active("PopupCanvas"));
}

TEST_F(LevelOpenings, SkipCutsTheOpeningShortAndLaterDoesNothing) {
    Start(13);
    Wait(2);
    Send({{"cmd", "click"}, {"op", "SkipCutScene.skipCut"}});
    Wait(0.6);
    EXPECT_TRUE(Active("PopupCanvas/Instruction"));
    EXPECT_TRUE(Active("Main Camera"));
    EXPECT_FALSE(Active("CutsceneCanvas/CutscenePanel"));
    EXPECT_EQ(Obj("Level13_Opening"), nullptr);
    ASSERT_GE(SecondsUntil("GameManager.StartOk", 6), 0);
    Send({{"cmd", "click"}, {"op", "GameManager.StartOk"}});
    // The opening's director went with it: no fade or popup later on.
    Wait(6);
    EXPECT_FALSE(Active("FadeCanvas/BlackFade"));
    EXPECT_FALSE(Active("PopupCanvas"));
    // The skip button is not on screen any more; its action now finds nothing to stop.
    SkipCutScene* skip = Obj("CutsceneCanvas")->GetComponent<SkipCutScene>();
    skip->skipCut();
    Wait(1);
    EXPECT_FALSE(Active("PopupCanvas/Instruction"));
}

}  // namespace
}  // namespace wf::test
