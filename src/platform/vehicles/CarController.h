// A drivable car on the rigid body of its object: throttle and brake from "Vertical", steering
// from "Horizontal", and the on-screen driving buttons (held input buttons) doing the same. The
// car is an arcade car: it goes where its nose points (no side slip), speeds up to `topSpeed`,
// brakes, reverses slowly and rolls to a stop when left alone. The body's drag still acts, so a
// high drag brakes a car that is being driven. An AI driver on the same object steers it through
// SetCommand instead of the player's input.
//
// The body floats with gravity off, its collider kept above kerbs and floors, so nothing but
// walls and other cars slows it. Kinematic bodies (parked, pinned cars) are left alone.
#pragma once

#include <string>

#include "engine/Component.h"

namespace wf {
class Rigidbody;
}

class CarController : public wf::Behaviour {
public:
    float topSpeed = 15;           // metres per second, forwards
    float reverseSpeed = 4;        // metres per second, backwards
    float acceleration = 6;        // metres per second squared at full throttle
    float brakeDeceleration = 14;  // metres per second squared at full brake
    float coastDeceleration = 2;   // rolling to a stop with neither pedal
    float steerRate = 80;          // degrees per second at full lock, once moving
    float fullSteerSpeed = 5;      // below this speed the car turns proportionally less
    // Whether the player's input drives it. Cleared while nobody sits in it, so the girl's own
    // joystick does not push the parked car along.
    bool playerInput = true;
    std::string verticalAxis = "Vertical";
    std::string horizontalAxis = "Horizontal";
    std::string gasButton = "Accelerate";
    std::string brakeButton = "Brake";
    std::string leftButton = "SteerLeft";
    std::string rightButton = "SteerRight";

    // An outside driver (the AI) takes over until ReleaseCommand: steer and throttle in -1..1
    // (negative throttle brakes, then reverses).
    void SetCommand(float steer, float throttle);
    void ReleaseCommand();
    bool commanded() const { return commanded_; }

    // Signed speed along the car's nose, metres per second.
    float speed() const;
    float speedKmh() const { return speed() * 3.6f; }
    // The inputs of the last physics step.
    float steer() const { return steer_; }
    float throttle() const { return throttle_; }

    void FixedUpdate() override;

    static void Reflect(wf::TypeBuilder<CarController>& t);

private:
    void ReadInput();

    float steer_ = 0, throttle_ = 0;
    float commandSteer_ = 0, commandThrottle_ = 0;
    bool commanded_ = false;
};
