// Grows (or shrinks) its element from startScale to the scale it had at its first animation;
// with loop it swings between the two for ever and never raises its end event.
//
// Scene data: TweenType (ease, default OutBack), initialLocalScale, setup, startScale (zero
// unless set: the element grows from nothing), loop.
#pragma once

#include "engine/Math.h"
#include "platform/tween/Ease.h"
#include "uianim/UIAnimationBase.h"

class ScaleAnimation : public UIAnimationBase {
public:
    tween::Ease TweenType = tween::Ease::OutBack;
    wf::vec3 initialLocalScale{1.0f};
    bool setup = false;
    wf::vec3 startScale{0.0f};
    bool loop = false;

    tween::Tween Animate() override;
    void SetUpAnimation() override;

    static void Reflect(wf::TypeBuilder<ScaleAnimation>& t);
};
