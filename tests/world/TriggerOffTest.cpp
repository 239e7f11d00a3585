/*
 * Checks that the volume survives another walker and is destroyed, not just switched off, when the
 * player enters: afterwards the lookup must return null.
 */
#include "world/TriggerOff.h"

#include <gtest/gtest.h>

#include "world/TriggerScene.h"

namespace wf::test {
namespace {

using TriggerOffVolume = TriggerTest;

TEST_F(TriggerOffVolume, ThePlayerEnteringRemovesTheVolumeAndItsChildren) {
    LoadInline("Off", R"({ "objects": [)" + ControllerObjects() + "," +
                          Walker("Mate", "OtherPlayers", 10) + R"(,
  { "name": "Volume", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "TriggerOff" } ],
    "children": [ { "name": "Marker" } ] } ] })");
    Step();
    // Mate remains inside, so the removal further down is owed to the player's entry and not to
    // the volume being empty before.
    Put("Mate", {0, 0, 0});
    EXPECT_NE(Obj("Volume"), nullptr);
    Put("Girl", {0.5f, 0, 0});
    Step();
    EXPECT_EQ(Obj("Volume"), nullptr);
    EXPECT_EQ(Obj("Volume/Marker"), nullptr);
}

}  // namespace
}  // namespace wf::test
