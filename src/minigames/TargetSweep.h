// The sweep of the basketball aiming marker: while the marker's animator plays "TargetMove" the
// marker glides back and forth between two points, one way per length of that state's clip;
// in any other state, or with the animator off, it stays where it is.
//
// Scene data: From, To (world points of the two ends). `phase` runs 0..2 over one full sweep
// (0 at From, 1 at To); `offset` is where the marker is, -1 at From and 1 at To, so tools can
// time a press on it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class TargetSweep : public wf::Behaviour {
public:
    wf::vec3 From{0.0f};
    wf::vec3 To{0.0f};
    float phase = 0.5f;  // starts in the middle, so an early press aims straight
    float offset = 0;

    void Update() override;

    static void Reflect(wf::TypeBuilder<TargetSweep>& t);

private:
    void Place();
};
