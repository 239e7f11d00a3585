// Dragging sliders and scrollbars with the pointer. A press on a slider (or on anything drawn on
// it, such as its handle) that is on top under the pointer grabs it; while held, the value
// follows the pointer along the widget's long side (left to right, or bottom to top) through
// SetValue, so onValueChanged is raised as it changes. Buttons keep their clicks: a press whose
// top target belongs to a button grabs nothing.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"

namespace wf {

class Engine;
class Scrollbar;
class Slider;

class WidgetDrag {
public:
    // Pointer positions are canvas pixels of the reference size.
    void Press(Engine& engine, vec2 point);
    void Move(vec2 point);
    void Release();

    bool dragging() const { return static_cast<bool>(slider_) || static_cast<bool>(scrollbar_); }

private:
    void Follow(vec2 point);

    Ref<Slider> slider_;
    Ref<Scrollbar> scrollbar_;
    float grab_ = 0;  // where on a scrollbar's handle it was taken, in canvas pixels
};

}  // namespace wf
