/*
 * Both enabling and disabling end in FadeTo, which picks the text or the image on the target and
 * hands its alpha to the target's tween system. OnEnable settles the target first, so OnDisable
 * finds it filled in. The tweens run in unscaled time, so they also move while the game is paused.
 */
#include "uianim/FadeAnimation.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "platform/tween/TweenSystem.h"

void FadeAnimation::Reflect(wf::TypeBuilder<FadeAnimation>& t) {
    t.field("objectToAnimate", &FadeAnimation::objectToAnimate)
        .field("text", &FadeAnimation::text)
        .field("value", &FadeAnimation::value)
        .field("duration", &FadeAnimation::duration)
        .field("delay", &FadeAnimation::delay);
}

void FadeAnimation::OnEnable() {
    if (!objectToAnimate) objectToAnimate = &gameObject();
    FadeTo(value, duration, delay);
}

void FadeAnimation::OnDisable() {
    FadeTo(0, kFadeOutTime, 0);
}

void FadeAnimation::FadeTo(float alpha, float time, float wait) {
    // Disabling may be part of the target's own destruction, so no tween is started on an object
    // about to go.
    if (!objectToAnimate || objectToAnimate->destroyPending()) return;
    tween::TweenSystem& tweens = tween::TweenSystem::Of(*objectToAnimate);
    tween::Tween t;
    if (text) {
        if (auto* widget = objectToAnimate->GetComponent<wf::Text>())
            t = tweens.Alpha(*widget, alpha, time);
    } else if (auto* widget = objectToAnimate->GetComponent<wf::Image>()) {
        t = tweens.Alpha(*widget, alpha, time);
    }
    // With no matching widget, t is still an empty handle here and nothing fades.
    t.SetDelay(wait).SetUnscaled();
}
