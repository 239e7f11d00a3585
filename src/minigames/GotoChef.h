// Where the chef stands: the girl reaching it starts the pizza scene.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class PizzaMaking;

class GotoChef : public wf::Behaviour {
public:
    wf::Ref<PizzaMaking> PM;
    wf::Ref<wf::GameObject> Next;

    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<GotoChef>& t);
};
