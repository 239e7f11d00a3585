// A pick-up that vanishes when the player touches it (a toy to tidy away, say).
#pragma once

#include "engine/Component.h"

class PickMe : public wf::Behaviour {
public:
    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<PickMe>&) {}
};
