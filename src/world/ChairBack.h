// Slides a chair back from the table before someone sits on it: from its first start it moves
// at one metre per second along its own axis (the first of forward, back, right, left that is
// set) for `speed` seconds, then stands still for good. Scenes keep it disabled until the seat
// enables it.
#pragma once

#include "engine/Component.h"

class ChairBack : public wf::Behaviour {
public:
    bool forward = false;  // +z
    bool back = false;     // -z
    bool left = false;     // -x
    bool right = false;    // +x
    float speed = 1;       // seconds of sliding

    void Start() override;
    void Update() override;
    void ChairStop();

    bool stopped() const { return stop; }

    static void Reflect(wf::TypeBuilder<ChairBack>& t);

private:
    bool stop = false;
};
