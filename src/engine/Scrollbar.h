// A scroll position 0..1 with a handle of `size` (the visible share of the content).
// onValueChanged is raised by SetValue when the value actually changes.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace wf {

class Scrollbar : public Behaviour {
public:
    bool interactable = true;
    float value = 0;    // 0..1
    float size = 0.2f;  // 0..1
    Event onValueChanged;

    void SetValue(float v);  // clamped to 0..1
    void SetValueWithoutNotify(float v);

    static void Reflect(TypeBuilder<Scrollbar>& t);
};

}  // namespace wf
