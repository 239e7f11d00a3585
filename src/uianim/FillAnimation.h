// Fills an image's fill amount from initialValue to finalValue when enabled, and empties it
// back to initialValue in 0.1 s when disabled. Neither cancels the other.
//
// Scene data: objectToAnimate (this object when empty), initialValue (0), finalValue (1),
// duration (1), delay (0).
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}

class FillAnimation : public wf::Behaviour {
public:
    static constexpr float kEmptyTime = 0.1f;

    wf::Ref<wf::GameObject> objectToAnimate;
    float initialValue = 0;
    float finalValue = 1;
    float duration = 1;
    float delay = 0;

    float Duration() const { return duration; }
    void SetDuration(float seconds) { duration = seconds; }
    // The value the fill starts from (and returns to).
    float Value() const { return initialValue; }
    void SetValue(float v) { initialValue = v; }
    float Delay() const { return delay; }
    void SetDelay(float seconds) { delay = seconds; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(wf::TypeBuilder<FillAnimation>& t);

private:
    void FillTo(float from, float to, float time, float wait);
};
