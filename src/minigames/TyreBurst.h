// A burst tyre on the road: the player's car driving over it is slowed for good (drag 5), the
// view cuts away from the car camera for 4 s, and then the next task comes up. It happens once.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
class Collider;
}  // namespace wf
class GameManager;

class TyreBurst : public wf::Behaviour {
public:
    static constexpr float kCutSeconds = 4;
    static constexpr float kBurstDrag = 5;

    wf::Ref<GameManager> GM;
    wf::Ref<wf::GameObject> CutCamera;
    wf::Ref<wf::GameObject> Next;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;
    void CarDekho();

    static void Reflect(wf::TypeBuilder<TyreBurst>& t);

private:
    bool burst_ = false;
};
