// The on-screen joystick: a UI component on an Image. A press that starts inside its rect drags
// the stick; the pointer's offset from the rect's centre, over `movementRange`, sets the axes
// (by default "Horizontal" and "Vertical") in -1..1, clamped to the unit circle, every frame
// while the pointer is held, even once it has slid outside the rect. Letting go, or the joystick
// being hidden or disabled, sets both axes back to 0 once.
//
// How it shares the axes with the keyboard: the front end writes the key axes when keys change;
// the joystick writes only while it is dragged (and the 0 on release), so otherwise the keys'
// values stand. While dragged it wins, as it rewrites its axes every frame. It writes in Update,
// so components that update before it read the drag one frame later.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace wf {
class RectTransform;
}

class TouchJoystick : public wf::Behaviour {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    // Canvas pixels from the centre for a full deflection; 0: half the rect's smaller side.
    float movementRange = 0;
    // The handle drawn on the stick, if any: moved with the drag, put back on release.
    wf::Ref<wf::RectTransform> knob;

    bool dragging() const { return dragging_; }
    wf::vec2 value() const { return value_; }

    void Update() override;
    void OnDisable() override;

    static void Reflect(wf::TypeBuilder<TouchJoystick>& t);

private:
    void Release();

    bool dragging_ = false;
    wf::vec2 value_{0.0f};
    wf::vec2 knobRest_{0.0f};
};
