// Slider control scheme, turning: a horizontal slider on the same object turns the character
// about her own vertical axis while it is pushed off the middle.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}

class PlayerRotate : public wf::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 50;

    wf::Ref<wf::GameObject> CurrentPlayer;

    void Update() override;
    // Puts the slider back in the middle (bound to its release).
    void abc();

    static void Reflect(wf::TypeBuilder<PlayerRotate>& t);
};
