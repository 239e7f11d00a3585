/*
 * Holds a number within a range and notifies listeners through the event, which is invoked only
 * after the new value is stored.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

namespace wf {

void Slider::SetValue(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    // Compares the stored result, not the request: at a maximum of 1, setting 5 stores 1 again and
    // raises nothing.
    if (value != before) onValueChanged.Invoke();
}

void Slider::SetValueWithoutNotify(float v) {
    // A range given backwards still bounds the value.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    value = wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero. A backwards range works below: 2.5 in 10..0 gives -7.5 / -10 =
    // 0.75.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.field("interactable", &Slider::interactable)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("SetValue", &Slider::SetValue);
}

}  // namespace wf
