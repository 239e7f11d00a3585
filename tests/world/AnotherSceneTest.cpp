/*
 * Follows one walk into a door that moves the player to another set under cover of a fade. The
 * entry takes the joystick away and starts the fade at once; about a second later the player, the
 * cameras and the object lists all change over. The door does not return the joystick and does not
 * remove itself.
 */
#include "world/AnotherScene.h"

#include <gtest/gtest.h>

#include "world/TriggerScene.h"

namespace wf::test {
namespace {

using AnotherSceneDoor = TriggerTest;

TEST_F(AnotherSceneDoor, InTheDarkThePlayerMovesToTheOtherSetAndItsCameraTakesOver) {
    // Joystick, Fade and MainCam, which are read below, come from ControllerObjects(). The pose at
    // (40, 0, 40) with a yaw of 180 is far from the door, so the move cannot be mistaken for
    // drift.
    LoadInline("Sets", R"({ "objects": [)" + ControllerObjects() + R"(,
  { "name": "SetCamera", "id": "setcam", "active": false },
  { "name": "SetPose", "id": "setpose", "position": [40, 0, 40], "rotation": [0, 180, 0] },
  { "name": "SetOn", "id": "seton", "active": false },
  { "name": "SetOff", "id": "setoff" },
  { "name": "Door", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "AnotherScene", "SceneCamera": "@setcam", "ScenePosition": "@setpose",
                      "Enables": ["@seton"], "Disables": ["@setoff"] } ] } ] })");
    Step();
    Put("Girl", {0, 0, 0});
    GameObject* girl = Obj("Girl");
    // The scene leaves Player unset, so the entry itself has to fill it in.
    EXPECT_EQ(Obj("Door")->GetComponent<AnotherScene>()->Player.get(), girl);
    EXPECT_FALSE(Obj("Joystick")->activeSelf());
    EXPECT_TRUE(Obj("Fade")->activeSelf()) << "the black fade runs";
    // The checks at 0.95 and 1.05 s enclose the one-second delay: at the first she still stands in
    // the doorway under the old camera, at the second everything has switched.
    Run(0.95);
    EXPECT_NEAR(girl->transform().position().x, 0, 0.01);
    EXPECT_TRUE(Obj("MainCam")->activeSelf());
    Run(0.1);
    EXPECT_NEAR(girl->transform().position().x, 40, 0.01);
    EXPECT_NEAR(girl->transform().eulerAngles().y, 180, 0.01);
    EXPECT_TRUE(Obj("SetCamera")->activeSelf());
    EXPECT_FALSE(Obj("MainCam")->activeSelf());
    EXPECT_TRUE(Obj("SetOn")->activeSelf());
    EXPECT_FALSE(Obj("SetOff")->activeSelf());
    Run(3);
    EXPECT_FALSE(Obj("Joystick")->activeSelf()) << "the other set gives control back";
    EXPECT_NE(Obj("Door"), nullptr) << "it stays and works again";
}

}  // namespace
}  // namespace wf::test
