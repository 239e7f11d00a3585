// Switches its own object off CloseinGivenTime seconds after it first starts (a notice that
// goes by itself). Once only: an object shown again later stays up.
#pragma once

#include "engine/Component.h"
#include "engine/Sequence.h"

class CloseObject : public wf::Behaviour {
public:
    int CloseinGivenTime = 0;  // seconds

    void Start() override;
    void CloseThisObject();

    static void Reflect(wf::TypeBuilder<CloseObject>& t);

private:
    wf::Sequence CloseNextFrame();
};
