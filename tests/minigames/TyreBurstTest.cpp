// The burst tyre: the car is slowed for good, the view cuts away for 4 s and the next task
// comes up; it happens once.
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// The car starts at z 10, where its 4 long box spans 8 to 12, clear of the trigger's -1 to 1.
// CutCamera and NextTask start inactive, so finding them on later is the trigger's doing.
const char* kRoad = R"({ "objects": [
  { "name": "GM", "components": [ { "type": "GameManager", "CarCamera": "@carcam",
      "DashboardCanvas": "@dash:Canvas" } ] },
  { "name": "CarCamera", "id": "carcam" },
  { "name": "Dashboard", "id": "dash", "components": [ { "type": "Canvas" } ] },
  { "name": "CutCamera", "id": "cutcam", "active": false },
  { "name": "NextTask", "id": "next", "active": false },
  { "name": "Burst", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [4, 2, 2] },
                    { "type": "TyreBurst", "CutCamera": "@cutcam", "Next": "@next" } ] },
  { "name": "Car", "tag": "Player", "position": [0, 1, 10],
    "components": [ { "type": "BoxCollider", "size": [2, 1, 4] },
                    { "type": "Rigidbody", "isKinematic": true, "useGravity": false } ] }
] })";

class Burst : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Road", kRoad);
        Step();
    }
    void DriveOver() {
        Obj("Car")->transform().SetPosition(vec3(0, 1, 0));
        Step(2);
    }
    void DriveOff() {
        Obj("Car")->transform().SetPosition(vec3(0, 1, 10));
        Step(2);
    }
    // A missing object counts as off, because Obj gives null for a name it cannot find.
    bool On(const char* name) { return Obj(name) && Obj(name)->activeSelf(); }
};

TEST_F(Burst, SlowsTheCarCutsAwayAndBringsTheNextTaskOnce) {
    DriveOver();
    EXPECT_FLOAT_EQ(Obj("Car")->GetComponent<Rigidbody>()->drag, 5);
    EXPECT_FALSE(On("CarCamera"));
    EXPECT_TRUE(On("CutCamera"));
    EXPECT_FALSE(Obj("Dashboard")->GetComponent<Canvas>()->enabled());
    // Another pass during the cut changes nothing and does not put the cut off.
    DriveOff();
    Run(2);
    DriveOver();
    // With the frames stepped by the drives this comes to about 3.9 s since the burst, just short
    // of the 4 s. The next 0.2 s passes it, while a cut restarted by the second pass would still
    // have about 2 s to go.
    Run(1.8);
    EXPECT_TRUE(On("CutCamera"));
    EXPECT_FALSE(On("NextTask"));
    Run(0.2);
    EXPECT_TRUE(On("CarCamera"));
    EXPECT_FALSE(On("CutCamera"));
    EXPECT_TRUE(On("NextTask"));
    // The end of the cut undoes the camera switch and nothing else: the trigger object is gone,
    // the dashboard stays off and the drag stays at 5.
    EXPECT_EQ(Obj("Burst"), nullptr);
    EXPECT_FALSE(Obj("Dashboard")->GetComponent<Canvas>()->enabled());
    EXPECT_FLOAT_EQ(Obj("Car")->GetComponent<Rigidbody>()->drag, 5);
}

}  // namespace
}  // namespace wf::test
