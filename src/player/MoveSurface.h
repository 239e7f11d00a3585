// A turntable: turns its object about its own up axis at a steady 20 degrees per second.
#pragma once

#include "engine/Component.h"

class MoveSurface : public wf::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 20;

    void Update() override;

    static void Reflect(wf::TypeBuilder<MoveSurface>& t);
};
