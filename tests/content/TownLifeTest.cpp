// The town's walkers go up and down Main Street on their waypoint loops.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "levels/GameManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

class TownLife : public EngineTest {};

TEST_F(TownLife, WalkersReachTheFarWaypointAndTurnBack) {
    engine.settings().SetInt(Keys::Introduction, 1);
    engine.settings().SetInt(Keys::Level, 1);
    ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
    // Past the level's opening: its instructions stop the clock until OK.
    GameManager* gm = GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    for (int i = 0; i < 200 && !gm->OkButton->activeInHierarchy(); ++i) Run(0.1);
    gm->StartOk();
    GameObject* neighbour = Obj("TownLife/Neighbour");
    GameObject* jogger = Obj("TownLife/Jogger");
    ASSERT_TRUE(neighbour && jogger);
    float farthest = -100, nearest = 100;
    for (int second = 0; second < 50; ++second) {
        Run(1);
        farthest = std::max(farthest, neighbour->transform().position().x);
        nearest = std::min(nearest, jogger->transform().position().x);
    }
    EXPECT_GT(farthest, 27.0f);  // from x -28 to the waypoint at 30
    EXPECT_LT(nearest, -27.0f);  // from x 28 to the waypoint at -30
    Run(20);                     // and back again along the loop
    EXPECT_LT(neighbour->transform().position().x, farthest - 10);
    EXPECT_GT(jogger->transform().position().x, nearest + 10);
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

TEST_F(TownLife, TheDogGoesRoundItsPlacesInThePark) {
    engine.settings().SetInt(Keys::Introduction, 1);
    ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
    GameObject* dog = Obj("TownLife/Dog");
    ASSERT_NE(dog, nullptr);
    auto near = [&](float x, float z) {
        const vec3 p = dog->transform().position();
        return std::hypot(p.x - x, p.z - z) < 2.0f;
    };
    bool first = false, second = false, third = false;
    for (int frame = 0; frame < 60 * 60 && !third; ++frame) {
        Step();
        first = first || near(9, -36);
        second = second || (first && near(0, -52));
        third = third || (second && near(-6, -38));
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(third);
}

}  // namespace
}  // namespace wf::test
