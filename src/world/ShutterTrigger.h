// A shutter (or blind) that rolls up while the player stands in front of it: its animator's
// "up" is true during the stay and false once she has left.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
class Collider;
}  // namespace wf

class ShutterTrigger : public wf::Behaviour {
public:
    wf::Ref<wf::GameObject> Shutter;  // its animator has the bool "up"

    void OnTriggerStay(wf::Collider& other) override;
    void OnTriggerExit(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<ShutterTrigger>& t);

private:
    void SetUp(bool up);
};
