// The drifting shots of a level's opening, on a small level controller of two levels.
#include "story/CutSceneManager.h"

#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "engine/Transform.h"
#include "levels/GameManager.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Level `level` is played; its shot table holds one shot with the given fields. `carCam`: the
// player is in the car camera when the shot starts.
std::string Scene(const std::string& shot, bool carCam) {
    return fmt::format(R"({{ "scene": "Shots", "objects": [
        {{ "name": "GM", "components": [
            {{ "type": "GameManager", "levels": [ {{ "LevelInfo": "A." }}, {{ "LevelInfo": "B." }} ],
              "MainCamera": "@cam", "CarCamera": "@carcam", "PopupCanvas": "@popup:Canvas",
              "Instruction": "@instruction", "f_Image": "@fade:Image" }},
            {{ "type": "CutSceneManager", "enabled": false,
              "CamNo": [ {{ "Cam": [ {0} ] }}, {{ "Cam": [ {0} ] }} ] }} ] }},
        {{ "name": "Cam", "id": "cam", "active": {1} }},
        {{ "name": "CarCam", "id": "carcam", "active": {2} }},
        {{ "name": "Shot", "id": "shot", "active": false, "position": [0, 0, 0] }},
        {{ "name": "Far", "id": "far", "position": [0, 0, 10000] }},
        {{ "name": "Popup", "id": "popup", "active": false, "components": [ {{ "type": "Canvas" }} ],
           "children": [ {{ "name": "Instruction", "id": "instruction", "active": false }} ] }},
        {{ "name": "Fade", "id": "fade", "active": false,
           "components": [ {{ "type": "Image" }}, {{ "type": "CanvasGroup" }} ] }}
    ] }})",
                       shot, carCam ? "false" : "true", carCam ? "true" : "false");
}

class CutSceneManagerTest : public EngineTest {
protected:
    void Play(int level, const std::string& shot, bool carCam = false) {
        engine.settings().SetInt("Introduction", 1);
        engine.settings().SetInt("Level", level);
        LoadInline("Shots", Scene(shot, carCam));
        Step();
        gm = Obj("GM")->GetComponent<GameManager>();
        director = Obj("GM")->GetComponent<CutSceneManager>();
        gm->CutSceneManagement();
        Step();  // the director's start step and first drift
    }
    bool Active(const char* path) { return Obj(path)->activeInHierarchy(); }

    GameManager* gm = nullptr;
    CutSceneManager* director = nullptr;
};

TEST_F(CutSceneManagerTest, ShotsDriftWithSpeedsFallingToZeroOverTheSceneTimeAndOnBelow) {
    Play(1, R"({ "Camera": "@shot", "Target": "@far", "SceneTime": 2,
                 "right": true, "rightSpeed": 2, "up": true, "upSpeed": 1 })");
    EXPECT_TRUE(Active("Shot"));
    EXPECT_FALSE(Active("Cam"));
    EXPECT_EQ(director->TempCam.get(), Obj("Cam"));
    CutSceneManager::CameraClass* shot = director->CurrentShot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Status, "On");
    EXPECT_FLOAT_EQ(director->RightSpeed, 2);
    EXPECT_FLOAT_EQ(director->upSpeed, 1);
    // The first frame: right moves at the speed before it falls, up at the speed after.
    const float dt = 1.0f / 60;
    const vec3 first = Obj("Shot")->transform().position();
    EXPECT_NEAR(first.x, 2 * dt, 1e-4);
    EXPECT_NEAR(first.y, (1 - 0.5f * dt) * dt, 1e-4);
    EXPECT_NEAR(shot->rightSpeed, 2 - dt, 1e-4);

    Run(2 - dt);
    EXPECT_NEAR(shot->rightSpeed, 0, 1e-3);
    EXPECT_NEAR(shot->upSpeed, 0, 1e-3);
    const vec3 stopped = Obj("Shot")->transform().position();
    EXPECT_NEAR(stopped.x, 2, 0.05);  // the area under a speed falling linearly from 2 to 0
    EXPECT_NEAR(stopped.y, 1, 0.05);

    // Never ended: the speeds go on falling and the camera drifts back.
    Run(1);
    EXPECT_NEAR(shot->rightSpeed, -1, 1e-3);
    EXPECT_LT(Obj("Shot")->transform().position().x, stopped.x);
    EXPECT_TRUE(Active("Shot"));
    EXPECT_TRUE(director->enabled());
}

struct EndCase {
    int level;
    bool carCam;
    bool popup, instructions;
};

class CutSceneManagerEndTest : public CutSceneManagerTest,
                               public ::testing::WithParamInterface<EndCase> {};

TEST_P(CutSceneManagerEndTest, AStartingShotFadesAndHandsBackTheCameraItTook) {
    const EndCase c = GetParam();
    Play(c.level, R"({ "Camera": "@shot", "Target": "@far", "SceneTime": 1.5,
                       "StartingScene": true, "Back": true, "backSpeed": 1 })",
         c.carCam);
    const char* player = c.carCam ? "CarCam" : "Cam";
    EXPECT_FALSE(Active(player));
    Run(1.5);
    EXPECT_TRUE(Active("Fade"));  // the fade covers the cut
    EXPECT_TRUE(Active("Shot"));
    Run(1);
    EXPECT_FALSE(Active("Shot"));
    EXPECT_TRUE(Active(player));
    EXPECT_EQ(Active("Popup"), c.popup);
    EXPECT_EQ(Active("Popup/Instruction"), c.instructions);
    EXPECT_FALSE(director->enabled());
    EXPECT_EQ(director->SceneNumber, 0);  // a single shot: nothing to step on to
}

INSTANTIATE_TEST_SUITE_P(Levels, CutSceneManagerEndTest,
                         ::testing::Values(EndCase{0, false, true, false},  // the chooser's popup
                                           EndCase{1, false, true, true},
                                           EndCase{1, true, true, true}));

}  // namespace
}  // namespace wf::test
