// A volume that removes itself (and everything below it) when the player enters it.
#pragma once

#include "engine/Component.h"

namespace wf {
class Collider;
}

class TriggerOff : public wf::Behaviour {
public:
    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<TriggerOff>& t);
};
