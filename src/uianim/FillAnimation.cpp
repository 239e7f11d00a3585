/*
 * Drives an image's fillAmount with a value tween owned by the target object, in unscaled time.
 * OnEnable settles the target and plays forwards with the scene's timing; OnDisable plays the same
 * two values backwards without delay.
 */
#include "uianim/FillAnimation.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "platform/tween/TweenSystem.h"

void FillAnimation::Reflect(wf::TypeBuilder<FillAnimation>& t) {
    t.field("objectToAnimate", &FillAnimation::objectToAnimate)
        .field("initialValue", &FillAnimation::initialValue)
        .field("finalValue", &FillAnimation::finalValue)
        .field("duration", &FillAnimation::duration)
        .field("delay", &FillAnimation::delay);
}

void FillAnimation::OnEnable() {
    if (!objectToAnimate) objectToAnimate = &gameObject();
    FillTo(initialValue, finalValue, duration, delay);
}

void FillAnimation::OnDisable() {
    // The way back starts at finalValue, not at the fill reached so far: with 0 and 1, an image
    // disabled at 0.4 is emptied from 1.
    FillTo(finalValue, initialValue, kEmptyTime, 0);
}

void FillAnimation::FillTo(float from, float to, float time, float wait) {
    if (!objectToAnimate || objectToAnimate->destroyPending()) return;
    wf::Ref<wf::Image> image = objectToAnimate->GetComponent<wf::Image>();
    tween::TweenSystem::Of(*objectToAnimate)
        .Value(*objectToAnimate, from, to, time,
               [image](float v) {
                   // The image can be destroyed before the tween ends, so the reference is tested
                   // at each step.
                   if (image) image->fillAmount = v;
               })
        .SetDelay(wait)
        .SetUnscaled();
}
