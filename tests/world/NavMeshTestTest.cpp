#include <string>

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "levels/GameManager.h"
#include "support/Harness.h"
#include "world/NavMeshTest.h"

namespace wf::test {
namespace {

// A walker 8 m from its goal on an open floor; the agent stops 0.2 m short. The walker waits
// switched off until the test has set the level up, as a level's script would switch it on.
std::string WalkScene(float stopingDistance) {
    return R"({ "objects": [
  { "name": "GameManager", "components": [ { "type": "GameManager" } ] },
  { "name": "Floor", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "size": [30, 1, 30] } ] },
  { "name": "Goal", "id": "goal", "position": [0, 0, 4] },
  { "name": "Walker", "position": [0, 0, -4],
    "components": [ { "type": "NavMeshAgent", "stoppingDistance": 0.2 },
                    { "type": "NavMeshTest", "enabled": false, "Destination": "@goal", "StopingDistance": )" +
           std::to_string(stopingDistance) + R"( } ],
    "children": [ { "name": "Model",
      "components": [ { "type": "Animator", "controller": "Family" } ] } ] }
] })";
}

class RouteWalker : public EngineTest {
protected:
    void Load(float stopingDistance, int level, bool elevator = false) {
        LoadInline("Walk", WalkScene(stopingDistance));
        Step();  // the level controller has started and chosen its level
        ASSERT_NE(GameManager::Instance, nullptr);
        GameManager::Instance->LevelID = level;
        animator = Obj("Walker/Model")->GetComponent<Animator>();
        walker = Obj("Walker")->GetComponent<NavMeshTest>();
        walker->Elevator = elevator;
        walker->SetEnabled(true);
    }
    bool Bool(const char* name) { return animator->GetBool(name); }

    Animator* animator = nullptr;
    NavMeshTest* walker = nullptr;
};

struct Gait {
    int level;
    const char* moving;  // the bool set while on the way
    const char* other;   // left alone
};

class RouteWalkerGait : public RouteWalker, public ::testing::WithParamInterface<Gait> {};

TEST_P(RouteWalkerGait, MovesWithItsLevelsGaitAndClearsBothOnArrival) {
    const Gait gait = GetParam();
    Load(0.5f, gait.level);
    Run(1.0);
    EXPECT_TRUE(Bool(gait.moving));
    EXPECT_FALSE(Bool(gait.other));
    EXPECT_GT(walker->distance, 0.5f);

    Run(6.0);
    EXPECT_LE(walker->distance, 0.5f);
    EXPECT_FALSE(Bool("walk"));
    EXPECT_FALSE(Bool("run"));
}

INSTANTIATE_TEST_SUITE_P(ByLevel, RouteWalkerGait,
                         ::testing::Values(Gait{0, "walk", "run"}, Gait{8, "run", "walk"},
                                           Gait{16, "run", "walk"}, Gait{7, "walk", "run"}));

// The agent stops 0.2 m short of the goal, so a walker asking for 0 never counts as arrived.
TEST_F(RouteWalker, ZeroStopingDistanceKeepsWalkingUntilExactlyOnTheTarget) {
    Load(0.0f, 0);
    Run(7.0);
    EXPECT_GT(walker->distance, 0.0f);
    EXPECT_LT(walker->distance, 0.3f);
    EXPECT_TRUE(Bool("walk"));
}

TEST_F(RouteWalker, ADisabledWalkerKeepsItsBoolsAndResumesWhenEnabled) {
    Load(0.5f, 0);
    Run(0.5);
    GameObject* self = Obj("Walker");
    auto* agent = self->GetComponent<NavMeshAgent>();
    walker->SetEnabled(false);
    agent->SetEnabled(false);
    const vec3 held = self->transform().position();
    Run(2.0);
    EXPECT_EQ(self->transform().position(), held);
    EXPECT_TRUE(Bool("walk"));

    walker->SetEnabled(true);
    agent->SetEnabled(true);
    Run(6.0);
    EXPECT_LE(walker->distance, 0.5f);
    EXPECT_FALSE(Bool("walk"));
}

// A target that moves is followed, as the walker gives it again every frame.
TEST_F(RouteWalker, FollowsAMovingTarget) {
    Load(0.5f, 0);
    Run(1.0);
    Obj("Goal")->transform().SetPosition(vec3(6, 0, -4));
    Run(6.0);
    EXPECT_LE(walker->distance, 0.5f);
    EXPECT_NEAR(Obj("Walker")->transform().position().x, 6.0f, 0.6f);
}

// In a lift the walker steers but leaves the animation to whoever runs the lift.
TEST_F(RouteWalker, InAnElevatorOnlySteers) {
    Load(0.5f, 0, true);
    Run(7.0);
    EXPECT_LE(glm::distance(Obj("Walker")->transform().position(), vec3(0, 0, 4)), 0.5f);
    EXPECT_FALSE(Bool("walk"));
}

}  // namespace
}  // namespace wf::test
