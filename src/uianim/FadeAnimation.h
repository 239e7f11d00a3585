// Fades an image (or a text) in to `value` when enabled, and out to 0 in 0.1 s when disabled.
// Neither cancels the other: disabled during the fade-in, both tweens write until each ends.
//
// Scene data: objectToAnimate (this object when empty), text (fade its text instead of its
// image), value (1), duration (0: at once, after the delay), delay (0).
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}

class FadeAnimation : public wf::Behaviour {
public:
    static constexpr float kFadeOutTime = 0.1f;

    wf::Ref<wf::GameObject> objectToAnimate;
    bool text = false;
    float value = 1;
    float duration = 0;
    float delay = 0;

    float Duration() const { return duration; }
    void SetDuration(float seconds) { duration = seconds; }
    float Value() const { return value; }
    void SetValue(float v) { value = v; }
    float Delay() const { return delay; }
    void SetDelay(float seconds) { delay = seconds; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(wf::TypeBuilder<FadeAnimation>& t);

private:
    void FadeTo(float alpha, float time, float wait);
};
