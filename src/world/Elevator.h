// The lift: while the player stands in its volume the joystick is hidden and her route walker
// takes her to the lift's destination in her idle pose (the walker only steers while its
// `Elevator` flag is set). Other walking characters ride along in their idle pose too.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class GameManager;

class Elevator : public wf::Behaviour {
public:
    wf::Ref<wf::GameObject> Destination;
    wf::Ref<GameManager> GM;

    void Start() override;
    void OnTriggerStay(wf::Collider& other) override;
    void OnTriggerExit(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<Elevator>& t);
};
