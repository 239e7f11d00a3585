// An opponent of the running race: runs its animation at four fifths of its speed, and hears
// when the race starts and ends.
#pragma once

#include "engine/Component.h"

class RacerJump : public wf::Behaviour {
public:
    static constexpr float kAnimationSpeed = 0.8f;

    bool run = false;  // editor settings
    float speed = 0;

    void Start() override;

    void RaceStarted() {}
    void RaceEnd() {}

    static void Reflect(wf::TypeBuilder<RacerJump>& t);
};
