/*
 * Holds what the animation kinds share: names for scene files, the start by PlayType, cancelling,
 * and the finishing of a tween. Awake and OnEnable call the virtual Animate; a kind's Animate
 * calls CancelRunning, builds its tween and passes it through Finish. Tweens belong to the
 * element's object and not to the component, so cancelling reaches those of its other components
 * too.
 */
#include "uianim/UIAnimationBase.h"

#include "engine/GameObject.h"
#include "platform/tween/TweenSystem.h"

void UIAnimationBase::RegisterEnums() {
    // Several Reflect functions call this, so each enumeration is registered only while its slot
    // is empty. The numbers must match the enumerators in the header, or a name in a scene file
    // would select another value.
    if (!wf::EnumSlot<AnimationPlayType>())
        wf::RegisterEnum<AnimationPlayType>(
            "UIAnimationBase.AnimationPlayType",
            {{"Controller", 0}, {"Enabled", 1}, {"Script", 2}, {"Created", 3}});
    if (!wf::EnumSlot<AnimationDirection>())
        wf::RegisterEnum<AnimationDirection>("UIAnimationBase.AnimationDirection",
                                             {{"TopRight", 0},
                                              {"TopCenter", 1},
                                              {"TopLeft", 2},
                                              {"MiddleLeft", 3},
                                              {"MiddleRight", 4},
                                              {"Center", 5},
                                              {"BottomLeft", 6},
                                              {"BottomCenter", 7},
                                              {"BottomRight", 8},
                                              {"Bottom", 9},
                                              {"Right", 10},
                                              {"Left", 11},
                                              {"Top", 12}});
}

void UIAnimationBase::Reflect(wf::TypeBuilder<UIAnimationBase>& t) {
    RegisterEnums();
    t.field("PlayType", &UIAnimationBase::PlayType)
        .field("Duration", &UIAnimationBase::Duration)
        .field("Delay", &UIAnimationBase::Delay)
        .field("OnAnimationStart", &UIAnimationBase::OnAnimationStart)
        .field("OnAnimationEnd", &UIAnimationBase::OnAnimationEnd)
        .op("Stop", &UIAnimationBase::Stop);
    // Animate returns its tween, so it is reached by name through a wrapper.
    wf::OpInfo animate;
    animate.name = "Animate";
    // The cast is unchecked: the component must be a UIAnimationBase, which holds for the kinds
    // that register with this base. The virtual call then runs the kind's own Animate, and the
    // returned tween is dropped.
    animate.call = [](wf::Component* c, const wf::OpArg&) {
        static_cast<UIAnimationBase*>(c)->Animate();
    };
    t.info().ops.push_back(std::move(animate));
}

void UIAnimationBase::Awake() {
    // Awake and OnEnable test different values, so one PlayType never starts the animation from
    // both; Controller and Script match neither.
    if (PlayType == AnimationPlayType::Created) Animate();
}

void UIAnimationBase::OnEnable() {
    if (PlayType == AnimationPlayType::Enabled) Animate();
}

void UIAnimationBase::Stop() {
    // Cancels by object, so a tween that another component started on this element stops as well.
    tween::TweenSystem::Of(gameObject()).Cancel(gameObject());
}

void UIAnimationBase::CancelRunning() {
    tween::TweenSystem& tweens = tween::TweenSystem::Of(gameObject());
    if (tweens.IsTweening(gameObject())) tweens.Cancel(gameObject());
}

tween::Tween UIAnimationBase::Finish(tween::Tween t) {
    wf::Ref<UIAnimationBase> self = this;
    // Delay is read at each play, so the value a sequence writes into a member before calling
    // Animate takes effect.
    return t.SetDelay(Delay)
        .SetUnscaled()
        .OnStart([self] {
            // The callbacks hold a reference and test it, because the component can be destroyed
            // before its tween starts or ends.
            if (self) self->OnAnimationStart.Invoke();
        })
        .OnComplete([self] {
            if (self) self->OnAnimationEnd.Invoke();
        });
}
