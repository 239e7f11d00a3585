/*
 * Remembers the element's scale once, then on each play sets startScale and tweens back to the
 * remembered scale. Set-up has to come before the first write to localScale, or startScale would
 * be remembered as the goal.
 */
#include "uianim/ScaleAnimation.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "platform/tween/TweenSystem.h"

void ScaleAnimation::Reflect(wf::TypeBuilder<ScaleAnimation>& t) {
    tween::RegisterEase();
    t.field("TweenType", &ScaleAnimation::TweenType)
        .field("initialLocalScale", &ScaleAnimation::initialLocalScale)
        .field("setup", &ScaleAnimation::setup)
        .field("startScale", &ScaleAnimation::startScale)
        .field("loop", &ScaleAnimation::loop);
}

void ScaleAnimation::SetUpAnimation() {
    initialLocalScale = transform().localScale;
    setup = true;
}

tween::Tween ScaleAnimation::Animate() {
    if (!setup) SetUpAnimation();
    CancelRunning();
    // Set here and not left to the tween, so the element already has startScale while Delay runs.
    transform().localScale = startScale;
    transform().Touch();
    tween::Tween t = tween::TweenSystem::Of(gameObject())
                         .Scale(gameObject(), initialLocalScale, Duration)
                         .SetEase(TweenType);
    if (loop) t.SetPingPong();
    return Finish(t);
}
