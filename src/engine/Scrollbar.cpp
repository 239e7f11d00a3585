/*
 * Holds the scroll position within 0..1 and raises the event only when the stored value really
 * changes.
 */
#include "engine/Scrollbar.h"

#include <algorithm>

namespace wf {

void Scrollbar::SetValue(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    // Compared after clamping, so SetValue(1.5) at value 1 raises nothing.
    if (value != before) onValueChanged.Invoke();
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value = std::clamp(v, 0.0f, 1.0f);
}

void Scrollbar::Reflect(TypeBuilder<Scrollbar>& t) {
    t.field("interactable", &Scrollbar::interactable)
        .field("value", &Scrollbar::value)
        .field("size", &Scrollbar::size)
        .field("onValueChanged", &Scrollbar::onValueChanged)
        .op("SetValue", &Scrollbar::SetValue);
}

}  // namespace wf
