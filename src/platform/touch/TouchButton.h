// An on-screen button that holds a named input button ("Jump", "Sprint", "Fire1") while a press
// that started on it lasts, as a key would; the front end's keys and this write the same state.
// Like any input change, the press shows from the next frame (see Input). Hiding or disabling
// it while held lets go.
#pragma once

#include <string>

#include "engine/Component.h"

class TouchButton : public wf::Behaviour {
public:
    std::string buttonName;

    bool pressed() const { return pressed_; }

    void Update() override;
    void OnDisable() override;

    static void Reflect(wf::TypeBuilder<TouchButton>& t);

private:
    void Release();

    bool pressed_ = false;
    std::string heldName_;  // the name pressed, should buttonName change meanwhile
};
