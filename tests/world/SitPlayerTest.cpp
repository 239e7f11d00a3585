/*
 * Checks that the enter-car button follows the player's presence in the door volume: hidden for
 * another walker, shown while she stands there, hidden once she leaves.
 */
#include "world/SitPlayer.h"

#include <gtest/gtest.h>

#include "world/TriggerScene.h"

namespace wf::test {
namespace {

using SitPlayerCar = TriggerTest;

TEST_F(SitPlayerCar, TheEnterCarButtonShowsOnlyWhileThePlayerIsInside) {
    LoadInline("Car", R"({ "objects": [)" + ControllerObjects() + "," +
                          Walker("Mate", "OtherPlayers", 10) + R"(,
  { "name": "CarDoor", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "SitPlayer" } ] } ] })");
    Step();
    GameObject* button = Obj("CarIn");
    // Mate stays inside through the player's whole visit, so the button going away with her shows
    // that his stay does not keep it up.
    Put("Mate", {0, 0, 0});
    Run(0.2);
    EXPECT_FALSE(button->activeSelf());

    Put("Girl", {0, 0, 0});
    Step(2);
    EXPECT_TRUE(button->activeSelf());
    // Hidden by something else while she stands there: the stay shows it again.
    button->SetActive(false);
    Step(3);
    EXPECT_TRUE(button->activeSelf());

    Put("Girl", {0, 0, -20});
    Step();
    EXPECT_FALSE(button->activeSelf());
    // His exit is checked too, since leaving must not bring the button back.
    Put("Mate", {0, 0, -20});
    Step();
    EXPECT_FALSE(button->activeSelf());
}

}  // namespace
}  // namespace wf::test
