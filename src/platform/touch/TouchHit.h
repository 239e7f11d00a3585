// Where a touch lands on an on-screen control, shared by the joystick and the buttons.
#pragma once

#include "engine/Math.h"

namespace wf {
class GameObject;
}

namespace touch {

// The pointer (canvas pixels of the reference size) in the space of the object's canvas.
wf::vec2 CanvasPoint(const wf::GameObject& control, wf::vec2 pointer);

// True when a press at `pointer` starts on the control: it is inside its rect, the control's
// canvas is enabled, its Image (if it has one) is enabled, no canvas group makes it
// non-interactable or transparent to clicks, and no button of another object is on top there.
bool PressStartsOn(const wf::GameObject& control, wf::vec2 pointer);

}  // namespace touch
