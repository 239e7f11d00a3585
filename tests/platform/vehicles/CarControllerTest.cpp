#include <cmath>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Rigidbody.h"
#include "platform/vehicles/CarController.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// A car facing north (+z) on open ground, and a wall far to the north.
const char* kRoad = R"({ "objects": [
  { "name": "Car", "position": [0, 0, 0],
    "components": [ { "type": "Rigidbody", "mass": 1200, "useGravity": false, "drag": 0.05 },
                    { "type": "BoxCollider", "size": [1.8, 1.2, 4.2], "center": [0, 0.95, 0] },
                    { "type": "CarController", "topSpeed": 15, "acceleration": 6 } ] },
  { "name": "Wall", "position": [0, 1, 60],
    "components": [ { "type": "BoxCollider", "size": [40, 2, 1] } ] }
] })";

class CarDrive : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Road", kRoad);
        car = Obj("Car")->GetComponent<CarController>();
        body = Obj("Car")->GetComponent<Rigidbody>();
    }
    Input& input() { return engine.input(); }
    vec3 at() { return Obj("Car")->transform().position(); }
    // Degrees from north towards east.
    float heading() {
        const vec3 f = Obj("Car")->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }

    CarController* car = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(CarDrive, ThrottleSpeedsUpToTopSpeedAndNoFurther) {
    input().SetAxis("Vertical", 1);
    Run(1);
    EXPECT_NEAR(car->speed(), 6, 0.5);  // about a second of acceleration
    Run(4);
    EXPECT_NEAR(car->speed(), 15, 0.01);
    EXPECT_NEAR(car->speedKmh(), 54, 0.1);
    EXPECT_GT(at().z, 30);
    EXPECT_NEAR(at().x, 0, 0.01);  // straight ahead
    // A top speed lowered while driving holds the car back at once.
    car->topSpeed = 8;
    Run(0.1);
    EXPECT_LE(car->speed(), 8.01f);
}

TEST_F(CarDrive, BrakingStopsFasterThanRollingAndThenReverses) {
    input().SetAxis("Vertical", 1);
    Run(3);
    input().SetAxis("Vertical", 0);
    Run(1);
    const float rolled = car->speed();
    EXPECT_GT(rolled, 11);  // rolls on, slowing gently
    EXPECT_LT(rolled, 14);
    input().SetAxis("Vertical", -1);
    int frames = 0;
    for (; car->speed() > 0 && frames < 600; ++frames) Step();
    EXPECT_LT(frames, 60);  // under a second from over 40 km/h
    Run(3);
    EXPECT_NEAR(car->speed(), -car->reverseSpeed, 0.01);
}

TEST_F(CarDrive, SteeringTurnsOnlyAMovingCar) {
    input().SetAxis("Horizontal", 1);
    Run(1);
    EXPECT_NEAR(heading(), 0, 0.01);  // standing still it cannot turn
    input().SetAxis("Vertical", 1);
    Run(2);
    EXPECT_GT(heading(), 30);  // right is east
    EXPECT_GT(at().x, 1);
    input().SetAxis("Horizontal", -1);
    Run(3);
    EXPECT_LT(heading(), 0);
    // No side slip: it goes where its nose points.
    const vec3 f = Obj("Car")->transform().forward();
    EXPECT_NEAR(glm::dot(glm::normalize(body->velocity), glm::normalize(vec3(f.x, 0, f.z))), 1,
                1e-3);
}

TEST_F(CarDrive, TheDrivingButtonsDriveAsTheAxesDo) {
    input().SetButton("Accelerate", true);
    input().SetButton("SteerLeft", true);
    Run(2);
    EXPECT_GT(car->speed(), 5);
    EXPECT_LT(heading(), -20);  // left is west
    input().SetButton("Accelerate", false);
    input().SetButton("SteerLeft", false);
    input().SetButton("Brake", true);
    Run(2);
    EXPECT_LE(car->speed(), 0);
}

TEST_F(CarDrive, AHighDragBrakesEvenWithTheThrottleHeld) {
    input().SetAxis("Vertical", 1);
    Run(4);
    body->drag = 6;
    Run(1);
    EXPECT_LT(car->speed(), 1.5f);
}

TEST_F(CarDrive, AParkedCarOrOneWithoutItsDriverIgnoresTheInput) {
    input().SetAxis("Vertical", 1);
    body->isKinematic = true;
    Run(1);
    EXPECT_EQ(at(), vec3(0.0f));
    body->isKinematic = false;
    car->playerInput = false;
    Run(1);
    EXPECT_NEAR(glm::length(at()), 0, 1e-3);
    // An outside driver still drives it.
    car->SetCommand(0, 1);
    Run(1);
    EXPECT_GT(car->speed(), 5);
    car->ReleaseCommand();
    EXPECT_FALSE(car->commanded());
}

TEST_F(CarDrive, AWallStopsIt) {
    input().SetAxis("Vertical", 1);
    Run(8);
    EXPECT_LT(at().z, 58.5f);
    EXPECT_LT(car->speed(), 1);
}

}  // namespace
}  // namespace wf::test
