// A button's switch: each KroOnOff turns ObjectUsed on if it is off and off if it is on.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}

class OnOff : public wf::Behaviour {
public:
    wf::Ref<wf::GameObject> ObjectUsed;

    void KroOnOff();

    static void Reflect(wf::TypeBuilder<OnOff>& t);
};
