// The teacher's patrol: at each stop she turns to the class, warns, shows her view, and after
// 12 s walks on to the next stop, which takes over.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "minigames/stopAndCatchCheat.h"
#include "support/Harness.h"
#include "world/NavMeshTest.h"

namespace wf::test {
namespace {

const char* kPatrol = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [30, 1, 30] } ] },
  { "name": "StopA", "id": "a", "position": [3, 0, 0], "rotation": [0, 90, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1], "center": [0, 1, 0] },
                    { "type": "stopAndCatchCheat", "Alert": "@alert", "Range": "@range", "Next": "@b" } ] },
  { "name": "StopB", "id": "b", "active": false, "position": [-3, 0, 0], "rotation": [0, 180, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1], "center": [0, 1, 0] },
                    { "type": "stopAndCatchCheat", "Alert": "@alert", "Range": "@range", "Next": "@a" } ] },
  { "name": "Alert", "id": "alert", "active": false },
  { "name": "Range", "id": "range", "active": false },
  { "name": "Teacher", "tag": "OtherPlayers",
    "components": [ { "type": "CapsuleCollider", "radius": 0.3, "height": 1.6, "center": [0, 0.8, 0] },
                    { "type": "Animator", "controller": "Teacher" },
                    { "type": "NavMeshAgent", "stoppingDistance": 0.1 },
                    { "type": "NavMeshTest", "Destination": "@a", "StopingDistance": 0.3 } ] }
] })";

class Patrol : public EngineTest {
protected:
    void SetUp() override { LoadInline("Patrol", kPatrol); }
    // Steps until the stop has the teacher, at most 10 s.
    void UntilArrivedAt(const char* stop) {
        auto* point = Obj(stop)->GetComponent<stopAndCatchCheat>();
        for (int f = 0; f < 600 && !point->temp; ++f) Step();
        ASSERT_TRUE(point->temp);
    }
    bool On(const char* name) { return Obj(name)->activeSelf(); }
    float Yaw() { return Obj("Teacher")->transform().eulerAngles().y; }
};

TEST_F(Patrol, WarnsShowsHerViewAndWalksOnAfterTwelveSeconds) {
    UntilArrivedAt("StopA");
    Run(0.95);
    EXPECT_FALSE(On("Alert"));
    Run(0.1);
    EXPECT_TRUE(On("Alert"));
    EXPECT_FALSE(On("Range"));
    EXPECT_NEAR(std::remainder(Yaw() - 90.0f, 360.0f), 0, 1);  // turned to the class
    Run(5);
    EXPECT_TRUE(On("Range"));
    Run(5);
    EXPECT_FALSE(On("Alert"));
    EXPECT_FALSE(On("Range"));
    EXPECT_TRUE(On("StopA"));
    EXPECT_FALSE(On("StopB"));
    Run(1);
    EXPECT_FALSE(On("StopA"));
    EXPECT_TRUE(On("StopB"));
    EXPECT_EQ(Obj("Teacher")->GetComponent<NavMeshTest>()->Destination.get(), Obj("StopB"));

    // The next stop takes over, and sends her back to the first.
    UntilArrivedAt("StopB");
    Run(1.05);
    EXPECT_TRUE(On("Alert"));
    EXPECT_NEAR(std::remainder(Yaw() - 180.0f, 360.0f), 0, 1);
    Run(11);
    EXPECT_TRUE(On("StopA"));
    EXPECT_FALSE(On("StopB"));
}

}  // namespace
}  // namespace wf::test
