// The level scene driven like a player: OK on the instructions hands her over, the follow camera
// takes her, and holding the stick forward walks her away from the camera, wherever it was
// dragged to.
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "app/Drive.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "player/PlayerMove.h"
#include "player/RPGCamera.h"
#include "progress/StoredKeys.h"
#include "support/DriveHarness.h"

namespace wf::test {
namespace {

using nlohmann::json;

class WalkAway : public DrivenGameTest {};

TEST_F(WalkAway, AfterOkTheStickWalksHerAwayFromTheCamera) {
    engine.settings().SetInt(Keys::Introduction, 1);
    engine.settings().SetInt(Keys::Level, 1);
    ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
    // Only the walk is measured here: the house's walls and furniture go, a bare floor stays.
    for (BoxCollider* c : engine.FindObjectsOfType<BoxCollider>(true)) c->SetEnabled(false);
    GameObject* floor = engine.CreateObject("TestFloor");
    floor->transform().SetPosition({-36, -0.4f, -14.5f});
    floor->AddComponent<BoxCollider>()->size = {60, 1, 60};

    GameObject* girl = Obj("Girl1");
    GameObject* camera = Obj("Main Camera");
    auto* follow = camera->GetComponent<RPGCamera>();
    Wait(2);
    ASSERT_TRUE(girl->activeInHierarchy());
    EXPECT_FALSE(girl->GetComponent<PlayerMove>()->enabled());
    EXPECT_FALSE(follow->enabled());
    EXPECT_EQ(follow->target.get(), girl);
    EXPECT_FLOAT_EQ(follow->x, 90) << "level 1 starts looking the way she faces";

    // The level's opening would ask for the instructions.
    Send({{"cmd", "call"},
          {"path", "GameController"},
          {"component", "GameManager"},
          {"op", "LevelInstructions"}});
    Wait(8);
    ASSERT_EQ(Send({{"cmd", "timescale"}})["timescale"], 0);
    Send({{"cmd", "click"}, {"op", "GameManager.StartOk"}});
    Wait(0.1);
    EXPECT_TRUE(follow->enabled());
    EXPECT_TRUE(girl->GetComponent<PlayerMove>()->enabled());

    // Drag the view round by 30 degrees, then push forward.
    Axis("Mouse X", 1);
    Send({{"cmd", "step"}, {"frames", 6}});
    Axis("Mouse X", 0);
    Axis("Vertical", 1);
    Send({{"cmd", "step"}, {"frames", 2}});
    const vec3 from = girl->transform().position();
    Wait(1);
    const vec3 walked = girl->transform().position() - from;

    vec3 away = camera->transform().forward();
    away.y = 0;
    away = glm::normalize(away);
    EXPECT_NEAR(glm::length(walked), 6, 0.2);
    EXPECT_GT(glm::dot(glm::normalize(walked), away), 0.9999f);
    EXPECT_NEAR(glm::degrees(std::atan2(away.x, away.z)), 120, 0.01);
    const vec3 head = girl->transform().position() + vec3(0, 1.2f, 0);
    EXPECT_NEAR(glm::distance(camera->transform().position(), head), 4.03, 0.05);
}

}  // namespace
}  // namespace wf::test
