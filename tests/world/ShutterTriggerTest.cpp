/*
 * Follows the shutter Animator's "up" bool as characters come and go: another walker leaves it
 * false, the player standing inside sets it, and her leaving clears it.
 */
#include "world/ShutterTrigger.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "world/TriggerScene.h"

namespace wf::test {
namespace {

using ShutterTriggerWindow = TriggerTest;

TEST_F(ShutterTriggerWindow, TheShutterIsUpWhileThePlayerStandsAtIt) {
    LoadInline("Window", R"({ "objects": [)" + ControllerObjects() + "," +
                             Walker("Mate", "OtherPlayers", 10) + R"(,
  { "name": "Shutter", "id": "shutter", "components": [ { "type": "Animator", "controller": "Prop" } ] },
  { "name": "AtShutter", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "ShutterTrigger", "Shutter": "@shutter" } ] } ] })");
    Step();
    auto up = [&] { return Obj("Shutter")->GetComponent<Animator>()->GetBool("up"); };
    // Mate is never moved out again, so the last check also shows that a walker still inside does
    // not hold the shutter up.
    Put("Mate", {0, 0, 0});
    Step(2);
    EXPECT_FALSE(up()) << "only the player";
    Put("Girl", {0.5f, 0, 0});
    Step(2);  // the stays begin on the step after the entry
    EXPECT_TRUE(up());
    // No extra Step is needed on the way out: the two frames inside Put are enough for the bool to
    // clear.
    Put("Girl", {0, 0, -20});
    EXPECT_FALSE(up());
}

}  // namespace
}  // namespace wf::test
