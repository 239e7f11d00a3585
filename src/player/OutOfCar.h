// A trigger volume on a drive's road: the player's car (or the girl) entering it reveals the
// drive's next step and the volume is gone, so each one fires once and in its turn.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
class Collider;
}  // namespace wf
class GameManager;

class OutOfCar : public wf::Behaviour {
public:
    wf::Ref<GameManager> GM;
    wf::Ref<wf::GameObject> Next;  // may be empty

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<OutOfCar>& t);

private:
    bool fired_ = false;
};
