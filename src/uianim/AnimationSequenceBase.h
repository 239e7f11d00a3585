// A component on a parent that plays interface animations one after another. Its members are
// switched to Controller the first time the member list is read (at the first play at the
// latest), so from then on they start only through the sequence.
//
// Scene data: PlayType (by name), animations (the members, in playing order), OnSequenceStart
// (raised when the first member starts), OnSequenceEnd (when the last one ends), typeChanged.
// Operations: AnimateSequence, AddAllChilds, AddAllChildsIncludingSubChilds.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "platform/tween/Tween.h"
#include "uianim/UIAnimationBase.h"

class AnimationSequenceBase : public wf::Behaviour {
public:
    UIAnimationBase::AnimationPlayType PlayType = UIAnimationBase::AnimationPlayType::Enabled;
    std::vector<wf::Ref<UIAnimationBase>> animations;
    wf::Event OnSequenceStart;
    wf::Event OnSequenceEnd;
    bool typeChanged = false;

    // The member list; its first read makes every member a Controller one.
    const std::vector<wf::Ref<UIAnimationBase>>& Animations();
    // The members become the animation on each direct child, in child order (children without
    // one are skipped, and a child gives one at most).
    void AddAllChilds();
    // The members become every animation on this object and all below it, inactive ones too,
    // in hierarchy order.
    void AddAllChildsIncludingSubChilds();

    // Starts the sequence; one tween handle per member, in member order.
    virtual std::vector<tween::Tween> AnimateSequence() = 0;

    void Awake() override;
    void OnEnable() override;

    static void Reflect(wf::TypeBuilder<AnimationSequenceBase>& t);
};
