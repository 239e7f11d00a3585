// Slides its element in from just outside the canvas to where it rests. The resting place is
// the anchored position at the first animation; every later play returns there, even if the
// element was moved meanwhile.
//
// Scene data: fromDirection (by name, default Top), TweenType (ease, default OutBack),
// initialAnchoredPosition, rectTransform (the element's own when empty), setUp.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "platform/tween/Ease.h"
#include "uianim/UIAnimationBase.h"

namespace wf {
class RectTransform;
}

class FlyAnimation : public UIAnimationBase {
public:
    AnimationDirection fromDirection = AnimationDirection::Top;
    tween::Ease TweenType = tween::Ease::OutBack;
    wf::vec2 initialAnchoredPosition{0.0f};
    wf::Ref<wf::RectTransform> rectTransform;
    bool setUp = false;

    tween::Tween Animate() override;
    void SetUpAnimation() override;

    static void Reflect(wf::TypeBuilder<FlyAnimation>& t);
};
