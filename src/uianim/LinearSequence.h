// Plays its members one after another, each for an equal share of Duration, the first after
// Delay. The shares are fixed at the first play: changing Duration, Delay or the members later
// does not divide the time again. The sequence's start and end events take the place of the
// first member's start event and the last member's end event.
//
// Scene data: as AnimationSequenceBase, and SequenceSetUp, Duration, Delay (seconds).
#pragma once

#include "uianim/AnimationSequenceBase.h"

class LinearSequence : public AnimationSequenceBase {
public:
    bool SequenceSetUp = false;
    float Duration = 0.3f;
    float Delay = 0.05f;

    std::vector<tween::Tween> AnimateSequence() override;

    static void Reflect(wf::TypeBuilder<LinearSequence>& t);
};
