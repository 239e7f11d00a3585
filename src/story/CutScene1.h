// A camera that circles sideways and rises while looking at a target: 2 m/s to its own right and
// `val` m/s up, with `val` falling by 0.5 every second, so the rise slows and, after val / 0.5
// seconds, turns into a sink. Runs while its object is active.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}

class CutScene1 : public wf::Behaviour {
public:
    static constexpr float kSideSpeed = 2;
    static constexpr float kRiseFall = 0.5f;  // m/s lost every second

    wf::Ref<wf::GameObject> Target;  // its transform is looked at
    float val = 6;                   // current rising speed, m/s

    void Update() override;

    static void Reflect(wf::TypeBuilder<CutScene1>& t);
};
