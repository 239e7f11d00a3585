// Sends a character on when a teacher walks into this volume: the target is given at once, the
// walk itself begins two seconds later so the teacher is seen to arrive first.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
class Collider;
}  // namespace wf

class AssignDestinations : public wf::Behaviour {
public:
    static constexpr float kWalkDelay = 2;

    wf::Ref<wf::GameObject> NextDestination;  // its transform is the target
    wf::Ref<wf::GameObject> Person;           // the character sent there

    void OnTriggerEnter(wf::Collider& other) override;
    // Enables Person's agent and walker.
    void StartWalk();

    static void Reflect(wf::TypeBuilder<AssignDestinations>& t);
};
