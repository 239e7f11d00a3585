// A button: clicks reach onClick through the EventSystem, which checks that the button can be
// pressed (see EventSystem::ClickButton).
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace wf {

class Button : public Behaviour {
public:
    bool interactable = true;
    Event onClick;

    static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace wf
