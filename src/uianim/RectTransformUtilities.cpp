/*
 * Works out where an entering element starts and tweens an element's anchored position. The first
 * helper works in local coordinates about the canvas centre and changes nothing; the second starts
 * a tween on the element's own object. A caller that wants an entrance places the element with the
 * first before calling the second.
 */
#include "uianim/RectTransformUtilities.h"

#include <fmt/format.h>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "platform/tween/TweenSystem.h"

wf::vec2 RectTransformUtilities::GetLocalPosition(UIAnimationBase::AnimationDirection direction,
                                                  wf::RectTransform& transform) {
    using D = UIAnimationBase::AnimationDirection;
    const wf::Canvas* canvas = wf::Canvas::Of(transform.gameObject());
    const wf::vec2 canvasSize = canvas
                                    ? wf::RectTransform::LayoutRectOf(canvas->gameObject()).size()
                                    : wf::Canvas::kReferenceSize;
    // Half the canvas plus half the element puts the element's centre just far enough out: on an
    // 800 x 600 canvas a 100 x 50 element gets 450 and 325, so TopRight is (450, 325) and
    // BottomLeft (-450, -325).
    const wf::vec2 half = canvasSize * 0.5f + transform.rect().size() * 0.5f;
    const wf::vec2 here = transform.localPosition();
    switch (direction) {
        case D::TopRight:
            return {half.x, half.y};
        case D::TopCenter:
            return {0, half.y};
        case D::TopLeft:
            return {-half.x, half.y};
        case D::MiddleLeft:
            return {-half.x, 0};
        case D::MiddleRight:
            wf::Log::Info(fmt::format("({:.1f}, {:.1f})", half.x, 0.0f));
            return {half.x, 0};
        case D::Center:
            return {0, 0};
        case D::BottomLeft:
            return {-half.x, -half.y};
        case D::BottomCenter:
            return {0, -half.y};
        case D::BottomRight:
            return {half.x, -half.y};
        case D::Bottom:
            // The four plain sides change one axis only, so the element flies straight in: on that
            // canvas, an element at x = 120 starts from (120, -325).
            return {here.x, -half.y};
        case D::Right:
            return {half.x, here.y};
        case D::Left:
            return {-half.x, here.y};
        case D::Top:
            return {here.x, half.y};
    }
    // Reached only by a value outside the enumeration, since each named direction returns inside
    // the switch.
    return {0, 0};
}

tween::Tween RectTransformUtilities::AnchoredPositionMove(wf::RectTransform& rectTransform,
                                                          wf::vec2 to, float time) {
    wf::Ref<wf::RectTransform> rt = &rectTransform;
    // The start value is read now, when the tween is made, so the element must already stand at
    // its starting point.
    return tween::TweenSystem::Of(rectTransform.gameObject())
        .Value(rectTransform.gameObject(), rectTransform.anchoredPosition, to, time,
               [rt](wf::vec2 v) {
                   // The transform may be destroyed while the tween still runs.
                   if (rt) rt->anchoredPosition = v;
               });
}
