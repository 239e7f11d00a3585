/*
 * Works out where a widget lies by climbing from the object to the nearest Canvas, or past the
 * root to the reference rectangle, and composing rects and scales on the way back down. Layout
 * rectangles, drawn rectangles and pivot positions are all read from that one result. Nothing is
 * cached, so a changed anchor or scale shows in the next call, at the cost of another climb.
 */
#include "engine/RectTransform.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/GameObject.h"

namespace wf {
namespace {

// An object's layout, and the map from layout pixels to drawn pixels (offset + scale * p) that
// its children inherit.
struct Placement {
    Rect rect;
    vec2 pivotPoint{0.0f};
    vec2 offset{0.0f};
    vec2 scale{1.0f};
};

Placement FullRect(vec2 size) {
    Placement p;
    p.rect = {vec2(0.0f), size};
    p.pivotPoint = size * 0.5f;
    return p;
}

Placement Place(const GameObject& o) {
    if (const Canvas* canvas = o.GetComponent<Canvas>())
        return FullRect(canvas->referenceResolution);
    const Placement outer = o.parent() ? Place(*o.parent()) : FullRect(Canvas::kReferenceSize);

    Placement p;
    if (const auto* rt = o.GetComponent<RectTransform>()) {
        const vec2 parentSize = outer.rect.size();
        const vec2 anchorLow = outer.rect.min + rt->anchorMin * parentSize;
        const vec2 anchorHigh = outer.rect.min + rt->anchorMax * parentSize;
        // With both anchors at 0.5 in a parent 800 wide starting at 0, pivot 0.5, anchoredPosition
        // 10 and sizeDelta 100, the pivot lands at 410 and the rect runs from 360 to 460.
        const vec2 size = anchorHigh - anchorLow + rt->sizeDelta;
        p.pivotPoint = anchorLow + (anchorHigh - anchorLow) * rt->pivot + rt->anchoredPosition;
        p.rect.min = p.pivotPoint - size * rt->pivot;
        p.rect.max = p.rect.min + size;
    } else {
        p.rect = outer.rect;
        p.pivotPoint = outer.rect.center();
    }
    // Scale about the pivot, then whatever the parents do: x -> outer(pivot + s * (x - pivot)).
    const vec2 s(o.transform().localScale);
    // Pivot 100 and scale 2 under an unscaled parent give offset -100, so 100 maps to itself and
    // 110 to 120.
    p.offset = outer.offset + outer.scale * (p.pivotPoint - s * p.pivotPoint);
    p.scale = outer.scale * s;
    return p;
}

}  // namespace

bool Rect::Contains(vec2 p) const {
    const vec2 lo = glm::min(min, max), hi = glm::max(min, max);
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

Rect RectTransform::LayoutRectOf(const GameObject& object) {
    return Place(object).rect;
}

Rect RectTransform::CanvasRectOf(const GameObject& object) {
    const Placement p = Place(object);
    const vec2 a = p.offset + p.scale * p.rect.min;
    const vec2 b = p.offset + p.scale * p.rect.max;
    return {glm::min(a, b), glm::max(a, b)};
}

vec2 RectTransform::localPosition() const {
    const GameObject* parent = gameObject().parent();
    const vec2 origin = parent ? Place(*parent).pivotPoint : Canvas::kReferenceSize * 0.5f;
    return Place(gameObject()).pivotPoint - origin;
}

void RectTransform::SetLocalPosition(vec2 position) {
    // The pivot moves one for one with anchoredPosition, so adding the remaining distance reaches
    // the target.
    anchoredPosition += position - localPosition();
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("size", &RectTransform::sizeDelta);
}

}  // namespace wf
