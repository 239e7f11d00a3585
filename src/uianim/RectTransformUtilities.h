// Helpers of the interface animations for rectangle transforms: the point just outside the
// canvas that an element comes from, and moving an element's anchored position with a tween.
#pragma once

#include "engine/Math.h"
#include "platform/tween/Tween.h"
#include "uianim/UIAnimationBase.h"

namespace wf {
class RectTransform;
}

class RectTransformUtilities {
public:
    // Measured from the canvas centre, W x H the nearest enclosing canvas (the reference
    // rectangle when there is none) and w x h the element: corners and centre lines sit half an
    // element beyond the canvas edge; Top, Bottom, Left and Right keep the element's current
    // local coordinate along that edge; Center and any value outside the enumeration give the
    // centre. MiddleRight also writes its point to the log.
    static wf::vec2 GetLocalPosition(UIAnimationBase::AnimationDirection direction,
                                     wf::RectTransform& transform);
    // A tween on the element's object moving its anchored position from where it is now to `to`.
    static tween::Tween AnchoredPositionMove(wf::RectTransform& rectTransform, wf::vec2 to,
                                             float time);
};
