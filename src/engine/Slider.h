// A value between minValue and maxValue (volume, progress). onValueChanged is raised by
// SetValue when the value actually changes; listeners read `value`.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace wf {

class Slider : public Behaviour {
public:
    bool interactable = true;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Event onValueChanged;

    // Clamped to the range (and rounded with wholeNumbers).
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;  // 0..1 across the range; 0 for an empty range

    static void Reflect(TypeBuilder<Slider>& t);
};

}  // namespace wf
