// The common base of the interface entrance animations: each sits on the element it animates
// and plays one tween on it, in unscaled time so that it runs on popups shown while the game is
// paused. It starts itself per PlayType: Created when the component is created, Enabled each
// time its element is enabled; Controller animations wait for a sequence, Script ones for a call.
//
// Every kind's Animate first runs its set-up once, cancels every tween running on the element's
// object (two animations on one element never combine: the later one wins), and hands back a
// tween that waits Delay, raises OnAnimationStart when it starts and OnAnimationEnd when it ends.
//
// Scene data: PlayType (by name), Duration, Delay (seconds), OnAnimationStart, OnAnimationEnd.
// Operations: Animate, Stop (kinds register with this type as their base and inherit both).
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/tween/Tween.h"

class UIAnimationBase : public wf::Behaviour {
public:
    enum class AnimationPlayType : int { Controller = 0, Enabled = 1, Script = 2, Created = 3 };
    // The side an element comes from.
    enum class AnimationDirection : int {
        TopRight = 0,
        TopCenter = 1,
        TopLeft = 2,
        MiddleLeft = 3,
        MiddleRight = 4,
        Center = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8,
        Bottom = 9,
        Right = 10,
        Left = 11,
        Top = 12
    };

    AnimationPlayType PlayType = AnimationPlayType::Enabled;
    float Duration = 0.3f;
    float Delay = 0.05f;
    wf::Event OnAnimationStart;
    wf::Event OnAnimationEnd;

    // Starts the animation and returns its tween (an empty handle when the element lacks what
    // the kind animates).
    virtual tween::Tween Animate() = 0;
    // Prepares the element before its first animation.
    virtual void SetUpAnimation() = 0;
    // Cancels every tween running on the element's object.
    void Stop();

    void Awake() override;
    void OnEnable() override;

    // Names both enumerations for scene files; harmless to call again.
    static void RegisterEnums();
    static void Reflect(wf::TypeBuilder<UIAnimationBase>& t);

protected:
    // Cancels what runs on the element, before a kind starts its tween.
    void CancelRunning();
    // The common end of Animate: delay, unscaled time and the two events.
    tween::Tween Finish(tween::Tween t);
};
