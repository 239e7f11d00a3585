/*
 * Checks a one-use spot that starts the fade when the player enters, switches its object lists a
 * second later and then removes itself. Another walker goes in first to show that the spot ignores
 * it.
 */
#include "world/ChangePosition.h"

#include <gtest/gtest.h>

#include "world/TriggerScene.h"

namespace wf::test {
namespace {

using ChangePositionSpot = TriggerTest;

TEST_F(ChangePositionSpot, FadesThenSwitchesASecondLaterAndIsGone) {
    LoadInline("Change", R"({ "objects": [)" + ControllerObjects() + "," +
                             Walker("Mate", "OtherPlayers", 10) + R"(,
  { "name": "On", "id": "on", "active": false },
  { "name": "Off", "id": "off" },
  { "name": "Spot", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "ChangePosition", "Enables": ["@on"], "Disables": ["@off"] } ] } ] })");
    Step();
    Put("Mate", {0, 0, 0});
    // Longer than the one-second delay, so a sequence wrongly started by the mate would have
    // switched the lists by now.
    Run(1.5);
    EXPECT_FALSE(Obj("Fade")->activeSelf());
    EXPECT_FALSE(Obj("On")->activeSelf());

    Put("Girl", {0, 0, 0});
    EXPECT_TRUE(Obj("Fade")->activeSelf());
    // The checks at 0.95 and 1.05 s enclose the switch, which must not come together with the
    // fade.
    Run(0.95);
    EXPECT_FALSE(Obj("On")->activeSelf());
    Run(0.1);
    EXPECT_TRUE(Obj("On")->activeSelf());
    EXPECT_FALSE(Obj("Off")->activeSelf());
    EXPECT_EQ(Obj("Spot"), nullptr);
}

}  // namespace
}  // namespace wf::test
