/*
 * Drives a car into a stop line and follows the two stages of the halt. On contact the line raises
 * the car's drag and disables its AI; about a second later it makes the body kinematic and removes
 * itself. A second body lying in the line from the start shows that only the referenced car
 * counts.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// A car rolling east into a stop line; the Spy stands in for its AI driver.
const char* kRoad = R"({ "objects": [
  { "name": "StopLine", "position": [5, 0, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [1, 3, 6] },
                    { "type": "Car_AI_Stop", "Car": "@car", "AI": "@car:Spy" } ] },
  { "name": "Other", "position": [5, 0, 3],
    "components": [ { "type": "BoxCollider", "size": [1, 1, 1] },
                    { "type": "Rigidbody", "useGravity": false } ] },
  { "name": "Car", "id": "car", "position": [0, 0, 0],
    "components": [ { "type": "BoxCollider", "size": [2, 1, 1] },
                    { "type": "Rigidbody", "useGravity": false },
                    { "type": "Spy" } ] }
] })";

TEST_F(EngineTest, ACarStopLineBrakesThePinsTheCarAndRemovesItself) {
    LoadInline("Road", kRoad);
    auto* body = Obj("Car")->GetComponent<Rigidbody>();
    auto* ai = Obj("Car")->GetComponent<Spy>();
    // The car's front is at x = 1 and the line's near face at 4.5, so at 4 units a second it
    // covers the 3.5 units in just under a second.
    body->velocity = vec3(4, 0, 0);
    // Another body resting in the line does not trip it.
    Step(5);
    EXPECT_EQ(Obj("Other")->GetComponent<Rigidbody>()->drag, 0.0f);
    EXPECT_EQ(body->drag, 0.0f);

    // The loop stops at the first sign of braking, so the second measured below starts at the
    // contact. The limit of 120 steps keeps a line that never trips from hanging the test, and the
    // assertion after it then reports the failure.
    for (int f = 0; f < 120 && body->drag == 0.0f; ++f) Step();
    ASSERT_EQ(body->drag, 5.0f);
    EXPECT_FALSE(ai->enabled());
    EXPECT_FALSE(body->isKinematic);
    // The line has to outlive the contact, because the pinning is still to come from it.
    ASSERT_NE(Obj("StopLine"), nullptr);

    Run(1.05);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(Obj("StopLine"), nullptr);
    // Compared exactly, without a tolerance, because a pinned body must not creep at all.
    const vec3 pinned = Obj("Car")->transform().position();
    Run(1.0);
    EXPECT_EQ(Obj("Car")->transform().position(), pinned);
}

}  // namespace
}  // namespace wf::test
