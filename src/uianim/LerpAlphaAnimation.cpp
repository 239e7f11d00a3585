/*
 * Runs a value tween on the element's object and writes each step into the image's alpha channel.
 * Animate does not write initialAlpha itself; the alpha changes only through the tween's callback.
 */
#include "uianim/LerpAlphaAnimation.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "platform/tween/TweenSystem.h"

void LerpAlphaAnimation::Reflect(wf::TypeBuilder<LerpAlphaAnimation>& t) {
    t.field("initialAlpha", &LerpAlphaAnimation::initialAlpha)
        .field("finalAlpha", &LerpAlphaAnimation::finalAlpha)
        .field("image", &LerpAlphaAnimation::image)
        .field("setUp", &LerpAlphaAnimation::setUp);
}

void LerpAlphaAnimation::SetUpAnimation() {
    if (!image) image = GetComponent<wf::Image>();
    setUp = true;
}

tween::Tween LerpAlphaAnimation::Animate() {
    if (!setUp) SetUpAnimation();
    CancelRunning();
    // A local copy lets the callback hold the image itself and not this component, so it need not
    // reach through a component that may be gone.
    wf::Ref<wf::Image> target = image;
    return Finish(tween::TweenSystem::Of(gameObject())
                      .Value(gameObject(), initialAlpha, finalAlpha, Duration, [target](float a) {
                          if (target) target->color.a = a;
                      }));
}
