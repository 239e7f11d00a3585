// The stick pilot walks the girl through the real town by axes alone: out of the hall, through
// the front door and along the path to the pavement.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "progress/StoredKeys.h"
#include "support/DriveHarness.h"

namespace wf::test {
namespace {

class StickPilotTest : public DrivenGameTest {};

TEST_F(StickPilotTest, WalksHerOutOfTheHouseByTheStick) {
    engine.settings().SetInt(Keys::Introduction, 1);
    engine.settings().SetInt(Keys::Level, 0);
    ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
    Wait(2);
    Send({{"cmd", "call"},
          {"path", "GameController"},
          {"component", "GameManager"},
          {"op", "LevelInstructions"}});
    Wait(8);
    Send({{"cmd", "click"}, {"op", "GameManager.StartOk"}});
    Wait(0.5);

    const vec3 pavement(-50, 0.12f, -5.5f);
    ASSERT_TRUE(WalkTo("Girl1", pavement, 40));
    const vec3 at = Obj("Girl1")->transform().position();
    EXPECT_LT(glm::distance(vec2(at.x, at.z), vec2(pavement.x, pavement.z)), 0.5f);
    EXPECT_NEAR(at.y, 0.12f, 0.1f) << "on the ground, not through it";
}

TEST_F(StickPilotTest, WithoutAMeshItHeadsStraightForTheTarget) {
    GameObject* walker = engine.CreateObject("Walker");
    walker->transform().SetRotation(EulerToQuat(vec3(0, 90, 0)));  // facing east
    StickPilot pilot(vec3(0, 0, 10));                              // due north
    const StickPilot::Steer steer = pilot.Next(engine, *walker);
    EXPECT_TRUE(steer.noPath);
    EXPECT_FALSE(steer.arrived);
    EXPECT_NEAR(steer.horizontal, -1, 1e-4) << "north is to her left";
    EXPECT_NEAR(steer.vertical, 0, 1e-4);
    EXPECT_TRUE(StickPilot(vec3(0.2f, 0, 0)).Next(engine, *walker).arrived);
}

}  // namespace
}  // namespace wf::test
