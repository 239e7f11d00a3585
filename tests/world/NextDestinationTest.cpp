#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/Harness.h"
#include "world/NavMeshTest.h"
#include "world/NextDestination.h"

namespace wf::test {
namespace {

// Two waypoints, each the other's Next: a walker sent to A should shuttle A, B, A, B ...
const char* kLoop = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "size": [30, 1, 30] } ] },
  { "name": "A", "id": "a", "position": [5, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1] },
                    { "type": "NextDestination", "Next": "@b", "delay": 0.5 } ] },
  { "name": "B", "id": "b", "position": [-5, 1, 0], "active": false,
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1] },
                    { "type": "NextDestination", "Next": "@a", "delay": 0.5 } ] },
  { "name": "Walker", "tag": "OtherPlayers", "position": [0, 0, 0],
    "components": [ { "type": "CapsuleCollider", "radius": 0.3, "height": 1.6, "center": [0, 0.8, 0] },
                    { "type": "NavMeshAgent", "stoppingDistance": 0.1 },
                    { "type": "NavMeshTest", "Destination": "@a", "StopingDistance": 0.3 } ] }
] })";

class Waypoints : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Loop", kLoop);
        walker = Obj("Walker")->GetComponent<NavMeshTest>();
    }
    // Runs until the walker is sent somewhere else, for at most `seconds`.
    GameObject* NextTarget(double seconds) {
        GameObject* was = walker->Destination.get();
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            Step();
            if (walker->Destination.get() != was) return walker->Destination.get();
        }
        return nullptr;
    }

    NavMeshTest* walker = nullptr;
};

TEST_F(Waypoints, AChainWhoseLastPointsAtTheFirstLoops) {
    GameObject* a = Obj("A");
    GameObject* b = Obj("B");
    ASSERT_EQ(NextTarget(5), b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());

    ASSERT_EQ(NextTarget(6), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());

    EXPECT_EQ(NextTarget(6), b);
}

TEST_F(Waypoints, TheCharacterIsSentOnOnlyAfterTheDelay) {
    // Walking 5 m takes well over a second; then it stands at A for the delay.
    GameObject* a = Obj("A");
    for (int f = 0; f < 60 * 5 && !a->GetComponent<NextDestination>()->temp; ++f) Step();
    ASSERT_EQ(a->GetComponent<NextDestination>()->temp.get(), Obj("Walker"));
    Run(0.4);
    EXPECT_EQ(walker->Destination.get(), a);
    Run(0.2);
    EXPECT_EQ(walker->Destination.get(), Obj("B"));
}

TEST_F(Waypoints, NotoffKeepsTheWaypointOnForLaterPassers) {
    Obj("A")->GetComponent<NextDestination>()->Notoff = true;
    ASSERT_EQ(NextTarget(5), Obj("B"));
    EXPECT_TRUE(Obj("A")->activeSelf());
    EXPECT_TRUE(Obj("B")->activeSelf());
}

// Only characters tagged "OtherPlayers" follow routes; the player walking through is ignored.
TEST_F(Waypoints, IgnoresUntaggedCharacters) {
    Obj("Walker")->tag = "Player";
    EXPECT_EQ(NextTarget(6), nullptr);
    EXPECT_TRUE(Obj("A")->activeSelf());
}

}  // namespace
}  // namespace wf::test
