// A constant drift along the object's own axes, for scripted shots.
#pragma once

#include "engine/Component.h"

class TargetMove : public wf::Behaviour {
public:
    // Metres per second along the object's own axes.
    float forwardSpeed = 0;
    float backSpeed = 0;
    float rightSpeed = 0;
    float leftSpeed = 0;
    float upSpeed = 0;
    float downSpeed = 0;

    void Update() override;

    static void Reflect(wf::TypeBuilder<TargetMove>& t);
};
