// The stop line of a computer-driven car: the car that reaches it is braked hard, its AI
// driver is switched off, and a second later it is pinned where it stands. Works once.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Collider;
}  // namespace wf

class Car_AI_Stop : public wf::Behaviour {
public:
    static constexpr float kStopDrag = 5;
    static constexpr float kPinDelay = 1;

    wf::Ref<wf::GameObject> Car;
    // The car's AI driving component. Wired in the scene; without it the car only brakes.
    wf::Ref<wf::Behaviour> AI;

    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<Car_AI_Stop>& t);

private:
    wf::Sequence Pin();
    bool stopping_ = false;
};
