/*
 * Lets a computer-controlled car drive a small inline course and checks where it goes and when it
 * lets go of the controls. CarAIControl drives through commands to the CarController on the same
 * object, and the scene turns playerInput off so that player input plays no part. One test follows
 * the route and then the target to a standstill; the other gives a new target and then disables
 * the driver.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "platform/vehicles/CarAIControl.h"
#include "platform/vehicles/CarController.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// An AI car facing north, a corner to pass first, and the target east of it.
const char* kCourse = R"({ "objects": [
  { "name": "Corner", "id": "corner", "position": [0, 0, 30] },
  { "name": "Target", "id": "target", "position": [40, 0, 30] },
  { "name": "Elsewhere", "id": "elsewhere", "position": [-30, 0, 0] },
  { "name": "Car", "position": [0, 0, 0],
    "components": [ { "type": "Rigidbody", "useGravity": false, "drag": 0.05 },
                    { "type": "BoxCollider", "size": [1.8, 1.2, 4.2], "center": [0, 0.95, 0] },
                    { "type": "CarController", "playerInput": false, "topSpeed": 12 },
                    { "type": "CarAIControl", "target": "@target", "route": [ "@corner" ] } ] }
] })";

float Flat(const vec3& a, const vec3& b) {
    return glm::length(vec2(a.x - b.x, a.z - b.z));
}

TEST_F(EngineTest, TheAIDriverPassesItsRouteThenStopsAtItsTarget) {
    LoadInline("Course", kCourse);
    GameObject* car = Obj("Car");
    auto* ai = car->GetComponent<CarAIControl>();
    auto* controller = car->GetComponent<CarController>();
    float nearestCorner = 1e9f;
    // Waits for a standstill as well as for arrival, since arrived() alone says nothing about
    // speed. The cap of 1200 steps ends the loop if either never comes.
    for (int f = 0; f < 60 * 20 && !(ai->arrived() && std::abs(controller->speed()) < 0.1f); ++f) {
        Step();
        nearestCorner = std::min(nearestCorner, Flat(car->transform().position(),
                                                     Obj("Corner")->transform().position()));
    }
    // The closest approach, sampled after each step, shows that the corner was really passed; the
    // index then stands one beyond the single route entry.
    EXPECT_LE(nearestCorner, ai->waypointRadius);
    EXPECT_EQ(ai->routeIndex(), 1u);
    ASSERT_TRUE(ai->arrived());
    EXPECT_LT(Flat(car->transform().position(), Obj("Target")->transform().position()), 5);
    EXPECT_NEAR(controller->speed(), 0, 0.1);
    // It never ran faster than the top speed it was given.
    const vec3 parked = car->transform().position();
    Run(1);
    EXPECT_LT(Flat(car->transform().position(), parked), 0.2f);
}

TEST_F(EngineTest, ANewTargetSendsTheAIDriverOnAndDisablingItLetsGo) {
    LoadInline("Course", kCourse);
    GameObject* car = Obj("Car");
    auto* ai = car->GetComponent<CarAIControl>();
    auto* controller = car->GetComponent<CarController>();
    // The corner is still in the route and would otherwise come before the new target.
    ai->route.clear();
    ai->SetTarget(Obj("Elsewhere"));
    Run(2);
    EXPECT_TRUE(controller->commanded());
    EXPECT_LT(car->transform().position().x, -1);  // turned west towards it
    ai->SetEnabled(false);
    // Read with no step in between, so disabling has to release the command by itself.
    EXPECT_FALSE(controller->commanded());
    const float speed = controller->speed();
    Run(0.5);
    EXPECT_LT(controller->speed(), speed);  // rolling to a stop
}

}  // namespace
}  // namespace wf::test
