/*
 * Places the element beyond the canvas edge and tweens its anchored position back to the
 * remembered one. Set-up must run before anything moves the element, because that is when the
 * resting place is read. The off-canvas point and the move come from RectTransformUtilities, the
 * delay and events from Finish.
 */
#include "uianim/FlyAnimation.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "uianim/RectTransformUtilities.h"

void FlyAnimation::Reflect(wf::TypeBuilder<FlyAnimation>& t) {
    RegisterEnums();
    tween::RegisterEase();
    t.field("fromDirection", &FlyAnimation::fromDirection)
        .field("TweenType", &FlyAnimation::TweenType)
        .field("initialAnchoredPosition", &FlyAnimation::initialAnchoredPosition)
        .field("rectTransform", &FlyAnimation::rectTransform)
        .field("setUp", &FlyAnimation::setUp);
}

void FlyAnimation::SetUpAnimation() {
    if (!rectTransform) rectTransform = GetComponent<wf::RectTransform>();
    if (rectTransform) {
        // Read before the next statement moves the element; the other way round, the off-canvas
        // point would become the resting place.
        initialAnchoredPosition = rectTransform->anchoredPosition;
        rectTransform->SetLocalPosition(
            RectTransformUtilities::GetLocalPosition(fromDirection, *rectTransform));
    }
    setUp = true;
}

tween::Tween FlyAnimation::Animate() {
    if (!setUp) SetUpAnimation();
    CancelRunning();
    if (!rectTransform) return {};
    // Done on each play, since after an earlier one the element is no longer outside. It also has
    // to precede AnchoredPositionMove, which takes the current anchored position as its start.
    rectTransform->SetLocalPosition(
        RectTransformUtilities::GetLocalPosition(fromDirection, *rectTransform));
    return Finish(RectTransformUtilities::AnchoredPositionMove(*rectTransform,
                                                               initialAnchoredPosition, Duration)
                      .SetEase(TweenType));
}
