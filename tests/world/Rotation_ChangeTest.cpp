/*
 * Sends two characters into one volume and compares their yaw: the one named in Pname takes the
 * volume's own 135 degrees, the other keeps 0.
 */
#include "world/Rotation_Change.h"

#include <gtest/gtest.h>

#include "world/TriggerScene.h"

namespace wf::test {
namespace {

using Rotation_ChangeSpot = TriggerTest;

TEST_F(Rotation_ChangeSpot, TurnsOnlyTheNamedCharacterToItsFacing) {
    LoadInline("Turn", R"({ "objects": [)" + ControllerObjects() + "," +
                           Walker("Father", "OtherPlayers", 10) + R"(,
  { "name": "Spot", "position": [0, 1, 0], "rotation": [0, 135, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "Rotation_Change", "Pname": "Father" } ] } ] })");
    Step();
    // The girl enters first and alone, so a volume that turned whoever came in would fail here.
    // Both checks follow Put directly, which leaves the turn two frames to happen.
    Put("Girl", {0.5f, 0, 0});
    EXPECT_NEAR(Obj("Girl")->transform().eulerAngles().y, 0, 0.01);
    Put("Father", {-0.5f, 0, 0});
    EXPECT_NEAR(Obj("Father")->transform().eulerAngles().y, 135, 0.01);
}

}  // namespace
}  // namespace wf::test
