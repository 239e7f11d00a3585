// A marker on a route: reaching it switches on the next one (and an optional extra object) and
// removes this one.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class GameManager;

class Checkpoint : public wf::Behaviour {
public:
    wf::Ref<wf::GameObject> nextCheckpoint;
    bool NoPoint = false;              // the last checkpoint: nothing comes next
    wf::Ref<GameManager> GM;           // found in the scene when the checkpoint starts
    wf::Ref<wf::GameObject> OnObject;  // optional

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<Checkpoint>& t);
};
