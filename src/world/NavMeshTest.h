// The route walker: steers its character's navigation agent to `Destination` every frame (so a
// moving target is followed) and keeps the "walk" or "run" animator bool in step with how far
// the target still is. Users set `Destination` and enable it together with the agent; disabling
// both stops the walk and leaves the animator bools as they were.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
class NavMeshAgent;
class Animator;
}  // namespace wf
class GameManager;

class NavMeshTest : public wf::Behaviour {
public:
    wf::Ref<wf::NavMeshAgent> agent;      // on this object, taken at start
    wf::Ref<wf::GameObject> Destination;  // its transform is the target
    float distance = 0;                   // straight line to Destination, this frame
    wf::Ref<GameManager> GM;
    bool dog = false;           // steer only: the dog's clips are played by DogWalk
    bool Elevator = false;      // standing in a lift: steer only
    float StopingDistance = 0;  // at or below this the character counts as arrived

    void Start() override;
    void Update() override;

    static void Reflect(wf::TypeBuilder<NavMeshTest>& t);

private:
    wf::Animator* CharacterAnimator() const;
};
