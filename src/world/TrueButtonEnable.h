// Starts a button's animation (a pulsing "done" button) by enabling the animator it was left
// without in the scene.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}

class TrueButtonEnable : public wf::Behaviour {
public:
    wf::Ref<wf::GameObject> TrueButton;  // carries a disabled animator

    void EnableButton();

    static void Reflect(wf::TypeBuilder<TrueButtonEnable>& t);
};
