// The small scripted movers of single levels and shots: the drifting camera, the follower that
// rides on the chosen girl, and the two stand-alone bodies.
#include "player/CameraMovement.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "player/FollowPoints.h"
#include "player/MoveMouse.h"
#include "player/PlayerControl.h"
#include "player/RaceCamera.h"
#include "support/Harness.h"
#include "wardrobe/InAppPurchase.h"

namespace wf::test {
namespace {

using Scripted = EngineTest;

// Looking far down +z, so that the drift's own axes stay the world's.
TEST_F(Scripted, DriftSpeedsDieAwayAndSpentOnesNeverMove) {
    // With the target 100 km away, a sideways drift of 2 m turns the view by only 0.00002 radians,
    // so the camera's right and forward stay on world x and z.
    LoadInline("Drift", R"({ "scene": "Drift", "objects": [
        { "name": "Far", "id": "far", "position": [0, 0, 100000] },
        { "name": "Cam", "components": [ { "type": "CameraMovement", "Target": "@far",
            "right": true, "rightValue": 2, "forward": true, "forwardValue": 2,
            "up": true, "upValue": 0, "back": true, "backValue": -1,
            "left": false, "leftValue": 3 } ] } ] })");
    auto* drift = Obj("Cam")->GetComponent<CameraMovement>();
    // Six seconds outlast both drifts. Forward starts at 2 m/s and loses 0.5 a second, so it stops
    // after 4 s at an average of 1 m/s.
    Run(6);
    const vec3 at = Obj("Cam")->transform().position();
    // Right loses 1 m/s a second (2 m in 2 s), forward 0.5 (4 m in 4 s).
    EXPECT_NEAR(at.x, 2, 0.05);
    EXPECT_NEAR(at.z, 4, 0.05);
    EXPECT_NEAR(at.y, 0, 1e-4) << "a speed of 0 does not drift";
    // The comparison is exact: a speed that runs out must end at 0, not at a small negative
    // remainder from the last frame.
    EXPECT_EQ(drift->rightValue, 0);
    EXPECT_EQ(drift->forwardValue, 0);
    EXPECT_EQ(drift->backValue, -1) << "a spent speed stays as it is and never drifts back";
    EXPECT_EQ(drift->leftValue, 3) << "a direction that is off keeps its speed";
}

TEST_F(Scripted, FollowerRidesOnTheChosenGirl) {
    LoadInline("Ride", R"({ "scene": "Ride", "objects": [
        { "name": "GM", "components": [ { "type": "GameManager", "Player": ["@g1", "@g2"] } ] },
        { "name": "Girl1", "id": "g1", "position": [1, 0, 0] },
        { "name": "Girl2", "id": "g2", "position": [5, 0, 5] },
        { "name": "Marker", "position": [-3, 2, 0], "components": [ { "type": "FollowPoints" } ] }
    ] })");
    // The index picks from the manager's Player list, so 1 means Girl2. It is set before the first
    // step, when the marker attaches itself.
    InAppPurchase::ID = 1;
    Step();
    // The path finds the marker only as a child of Girl2, which proves that it was reparented.
    GameObject* marker = engine.FindByPath("Girl2/Marker");
    ASSERT_NE(marker, nullptr);
    // The marker's own start at (-3, 2, 0) is dropped; it sits exactly on her origin.
    EXPECT_EQ(marker->transform().position(), vec3(5, 0, 5));
    Obj("Girl2")->transform().SetPosition({8, 0, 5});
    // There is no step between moving her and this check. The marker follows through the parent
    // link and not through a copy made each frame.
    EXPECT_EQ(marker->transform().position(), vec3(8, 0, 5));
}

constexpr const char* kBodies = R"({ "scene": "Bodies", "objects": [
    { "name": "Floor", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "size": [100, 1, 100] } ] },
    { "name": "Mouse", "position": [0, 5, 0],
      "components": [ { "type": "CharacterController", "center": [0, 1, 0] },
                      { "type": "MoveMouse" } ] },
    { "name": "Racer", "position": [10, 0, 0], "rotation": [0, 30, 0],
      "components": [ { "type": "CharacterController", "center": [0, 1, 0] },
                      { "type": "RaceCamera", "playerCameraParent": "@head" } ],
      "children": [ { "name": "Head", "id": "head", "position": [0, 1.6, 0],
                      "rotation": [20, 0, 0] } ] }
] })";

TEST_F(Scripted, MouseBodyTurnsWithTheDragAndFallsToTheGround) {
    LoadInline("Bodies", kBodies);
    GameObject* body = Obj("Mouse");
    engine.input().SetAxis("Mouse X", 1);
    engine.input().SetAxis("Mouse Y", 1);
    Step(10);
    // Ten frames at 2 degrees each. The pitch collects the same amount with the opposite sign, but
    // only in its field.
    EXPECT_NEAR(body->transform().eulerAngles().y, 20, 1e-3);
    EXPECT_NEAR(body->transform().eulerAngles().x, 0, 1e-3) << "the pitch is not applied";
    EXPECT_NEAR(body->GetComponent<MoveMouse>()->pitch, -20, 1e-3);

    // The drag axis is still at 1, so the unchanged heading below shows that the flag blocks
    // turning. Falling has to go on regardless: the body started 5 m up and must reach the floor.
    PlayerControl::stopControls = true;
    Run(2);
    EXPECT_NEAR(body->transform().eulerAngles().y, 20, 1e-3);
    EXPECT_NEAR(body->transform().position().y, 0, 0.02);
    // A long stand on the ground builds no plunge.
    Run(30);
    EXPECT_GT(body->GetComponent<MoveMouse>()->moveVector.y, -1);
}

TEST_F(Scripted, RaceBodyKeepsItsHeadingAndJumpsOnlyWhileItCanMove) {
    LoadInline("Bodies", kBodies);
    GameObject* body = Obj("Racer");
    auto* racer = body->GetComponent<RaceCamera>();
    Step(5);
    // The heading is forced to 90 degrees from outside; the next step must bring back the 30
    // degrees it had in the scene. The head likewise loses its 20 degree tilt.
    body->transform().SetEulerAngles({0, 90, 0});
    Step();
    EXPECT_NEAR(body->transform().eulerAngles().y, 30, 1e-3);
    EXPECT_NEAR(Obj("Racer/Head")->transform().localEulerAngles().x, 0, 1e-3);

    racer->canMove = false;
    engine.input().SetButton("Jump", true);
    Step(10);
    EXPECT_NEAR(body->transform().position().y, 0, 0.02);
    // The jump button stays held through both halves, so canMove is the only difference between
    // staying on the floor and leaving it.
    racer->canMove = true;
    Step(10);
    EXPECT_GT(body->transform().position().y, 0.5f);
    EXPECT_NEAR(body->transform().position().x, 10, 1e-4) << "it never walks";
}

}  // namespace
}  // namespace wf::test
