// The AI driver of a car: it drives the CarController on its object towards a target object,
// first through the route points in order (passing each within `waypointRadius`), then to the
// target itself, where it brakes to a halt within `arriveDistance`. It slows down for sharp
// turns. Disabling it lets go of the car, which then rolls to a stop.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}

class CarController;

class CarAIControl : public wf::Behaviour {
public:
    wf::Ref<wf::GameObject> target;
    std::vector<wf::Ref<wf::GameObject>> route;
    float waypointRadius = 5;
    float arriveDistance = 3;
    // Steering is full at this angle off the nose, in degrees.
    float fullSteerAngle = 30;
    // At a turn of 90 degrees or more the car slows to this share of its top speed.
    float cornerSpeedFactor = 0.35f;

    // The target to chase now, and whether the route has been passed and the target reached.
    wf::GameObject* currentGoal() const;
    bool arrived() const { return arrived_; }
    size_t routeIndex() const { return next_; }

    // Chase a new target, keeping the route already passed.
    void SetTarget(wf::GameObject* newTarget);

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    static void Reflect(wf::TypeBuilder<CarAIControl>& t);

private:
    size_t next_ = 0;
    bool arrived_ = false;
};
