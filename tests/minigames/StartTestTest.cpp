// The way into a projector test: the girl walking in fades to black, the view changes behind
// the black and the test comes up 4 s later; anyone else walking in changes nothing.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// The girl carries no tag here, so each test decides whether she counts as the player. She starts
// at x 5, outside the projector's zone, which reaches 1 m from the origin. The black image, the
// test camera and the test itself start switched off.
const char* kClassroom = R"({ "objects": [
  { "name": "GM", "components": [ { "type": "GameManager", "MainCamera": "@cam",
      "f_Image": "@black:Image" } ] },
  { "name": "Black", "id": "black", "active": false,
    "components": [ { "type": "Image" }, { "type": "CanvasGroup" } ] },
  { "name": "Camera", "id": "cam" },
  { "name": "TestCamera", "id": "testcam", "active": false },
  { "name": "Joystick", "id": "stick" },
  { "name": "Test", "id": "test", "active": false },
  { "name": "Projector", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "StartTest", "ProjectorTest": "@test", "SceneCamera": "@testcam",
                      "Disables": ["@stick"] } ] },
  { "name": "Girl", "position": [5, 0, 0],
    "components": [ { "type": "CharacterController", "center": [0, 0.75, 0], "radius": 0.3,
                      "height": 1.5 } ] }
] })";

class IntoTheTest : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Classroom", kClassroom);
        Step();
    }
    // Two frames let the zone see her arrive; they come before the waits in the tests and add
    // slightly to them.
    void WalkIn() {
        Obj("Girl")->transform().SetPosition(vec3(0, 0.2f, 0));
        Step(2);
    }
    bool On(const char* name) { return Obj(name)->activeSelf(); }
};

TEST_F(IntoTheTest, FadesSwapsTheViewThenPutsTheTestUp) {
    Obj("Girl")->tag = "Player";
    WalkIn();
    Run(1);
    EXPECT_TRUE(On("Black"));  // the fade began
    EXPECT_TRUE(On("Camera"));
    Run(1);
    EXPECT_FALSE(On("Camera"));
    EXPECT_TRUE(On("TestCamera"));
    EXPECT_FALSE(On("Joystick"));
    EXPECT_FALSE(On("Test"));
    // About 5.9 s after she walks in the test is still down, and at 6.1 s it is up.
    Run(3.9);
    EXPECT_FALSE(On("Test"));
    Run(0.2);
    EXPECT_TRUE(On("Test"));
}

TEST_F(IntoTheTest, OnlyThePlayerOpensIt) {
    WalkIn();
    // Seven seconds go past the 6.1 s by which the test would be up for a player.
    Run(7);
    EXPECT_TRUE(On("Camera"));
    EXPECT_FALSE(On("Test"));
}

}  // namespace
}  // namespace wf::test
