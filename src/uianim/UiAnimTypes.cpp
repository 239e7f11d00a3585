/*
 * Ties each animation class to the name it is registered under, and to its base where it has one.
 * A new kind needs its own line here, with UIAnimationBase as base if it should inherit Animate
 * and Stop.
 */
#include "uianim/UiAnimTypes.h"

#include "engine/TypeRegistry.h"
#include "uianim/FadeAnimation.h"
#include "uianim/FillAnimation.h"
#include "uianim/FlyAnimation.h"
#include "uianim/LerpAlphaAnimation.h"
#include "uianim/LinearSequence.h"
#include "uianim/ScaleAnimation.h"
#include "uianim/WriteTextAnimation.h"

void RegisterUiAnimTypes() {
    wf::Register<UIAnimationBase>("UIAnimationBase");
    wf::Register<FlyAnimation, UIAnimationBase>("FlyAnimation");
    wf::Register<ScaleAnimation, UIAnimationBase>("ScaleAnimation");
    wf::Register<LerpAlphaAnimation, UIAnimationBase>("LerpAlphaAnimation");
    wf::Register<WriteTextAnimation, UIAnimationBase>("WriteTextAnimation");
    wf::Register<AnimationSequenceBase>("AnimationSequenceBase");
    wf::Register<LinearSequence, AnimationSequenceBase>("LinearSequence");
    // Fade and Fill derive straight from Behaviour, so they are registered without a base and get
    // neither PlayType nor the Animate and Stop operations.
    wf::Register<FadeAnimation>("FadeAnimation");
    wf::Register<FillAnimation>("FillAnimation");
}
