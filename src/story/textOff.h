// Hides its own object OffTime seconds (scaled) after it starts, by a delayed call that runs
// even if the object was switched off and on meanwhile.
//
// Scene data: OffTime (whole seconds). Operation: TurnOff (the delayed call).
#pragma once

#include "engine/Component.h"

class textOff : public wf::Behaviour {
public:
    int OffTime = 0;

    void Start() override;
    void TurnOff();

    static void Reflect(wf::TypeBuilder<textOff>& t);
};
