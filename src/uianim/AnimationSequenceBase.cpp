/*
 * Collects UI animations into one list and starts them as a sequence at the moment PlayType names.
 * AnimateSequence does the playing; Animations() hands out the list after switching its members to
 * Controller, so that the sequence decides when they play.
 */
#include "uianim/AnimationSequenceBase.h"

#include "engine/GameObject.h"

void AnimationSequenceBase::Reflect(wf::TypeBuilder<AnimationSequenceBase>& t) {
    UIAnimationBase::RegisterEnums();
    t.field("PlayType", &AnimationSequenceBase::PlayType)
        .field("animations", &AnimationSequenceBase::animations)
        .field("OnSequenceStart", &AnimationSequenceBase::OnSequenceStart)
        .field("OnSequenceEnd", &AnimationSequenceBase::OnSequenceEnd)
        .field("typeChanged", &AnimationSequenceBase::typeChanged)
        .op("AddAllChilds", &AnimationSequenceBase::AddAllChilds)
        .op("AddAllChildsIncludingSubChilds",
            &AnimationSequenceBase::AddAllChildsIncludingSubChilds);
    // Built by hand with a lambda that takes no argument from the caller and drops any result. The
    // cast is unchecked, so the op must be called on a component of this type.
    wf::OpInfo play;
    play.name = "AnimateSequence";
    play.call = [](wf::Component* c, const wf::OpArg&) {
        static_cast<AnimationSequenceBase*>(c)->AnimateSequence();
    };
    t.info().ops.push_back(std::move(play));
}

const std::vector<wf::Ref<UIAnimationBase>>& AnimationSequenceBase::Animations() {
    // Done once, on first use. Fill the list before that: members added later keep their own
    // PlayType, because nothing here clears the flag.
    if (!typeChanged) {
        for (auto& member : animations)
            if (member) member->PlayType = UIAnimationBase::AnimationPlayType::Controller;
        typeChanged = true;
    }
    return animations;
}

// Replaces the list, including entries set by hand, with at most one animation per direct child,
// in child order.
void AnimationSequenceBase::AddAllChilds() {
    animations.clear();
    for (wf::GameObject* child : gameObject().children())
        if (auto* a = child->GetComponent<UIAnimationBase>()) animations.emplace_back(a);
}

void AnimationSequenceBase::AddAllChildsIncludingSubChilds() {
    animations.clear();
    for (auto* a : gameObject().GetComponentsInChildren<UIAnimationBase>(true))
        animations.emplace_back(a);
}

void AnimationSequenceBase::Awake() {
    // Created plays once, here; Enabled plays at each switch-on, in OnEnable. With another value,
    // such as Controller, neither starts it and a caller must.
    if (PlayType == UIAnimationBase::AnimationPlayType::Created) AnimateSequence();
}

void AnimationSequenceBase::OnEnable() {
    if (PlayType == UIAnimationBase::AnimationPlayType::Enabled) AnimateSequence();
}
