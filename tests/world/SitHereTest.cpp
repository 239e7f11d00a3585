/*
 * Checks a seat that acts on entry without a delay. A walker leaves the controls on, while the
 * player is moved to the pose object, turned with it, put into the named animation state and loses
 * the controls, all within the two frames of Put.
 */
#include "world/SitHere.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "world/TriggerScene.h"

namespace wf::test {
namespace {

using SitHereDesk = TriggerTest;

TEST_F(SitHereDesk, ThePlayerIsSeatedAtOnceAndTheControlsGo) {
    LoadInline("Desk", R"({ "objects": [)" + ControllerObjects() + "," +
                           Walker("Mate", "OtherPlayers", 10) + R"(,
  { "name": "Pose", "id": "pose", "position": [0.4, 0.1, 0.3], "rotation": [0, 45, 0] },
  { "name": "Desk", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "SitHere", "anim": "Sit", "SitPosition": "@pose" } ] } ] })");
    Step();
    Put("Mate", {0, 0, 0});
    EXPECT_TRUE(Obj("Controls")->activeSelf()) << "only the player sits here";

    Put("Girl", {0, 0, 0});
    GameObject* girl = Obj("Girl");
    EXPECT_FALSE(Obj("Controls")->activeSelf());
    // Put set her x to 0, so 0.4 can come only from the pose object, as can the yaw of 45.
    EXPECT_NEAR(girl->transform().position().x, 0.4f, 1e-3);
    EXPECT_NEAR(girl->transform().eulerAngles().y, 45, 0.01);
    EXPECT_EQ(girl->GetComponent<Animator>()->currentStateName(), "Sit");
}

}  // namespace
}  // namespace wf::test
