// Where a widget sits on its canvas, laid out the usual way: anchors are fractions of the
// parent's rect, the pivot a fraction of this rect, anchoredPosition the pivot's offset from the
// anchors' reference point and sizeDelta the size beyond the anchors' span. Canvas pixels have
// their origin at the bottom-left and y up.
//
// The parent's rect is that of the nearest ancestor with a RectTransform; a Canvas object (and
// anything above all canvases) is the full reference rectangle. An object in between without a
// RectTransform covers its parent's rect. The object's Transform gives the local scale, applied
// about the pivot; its position and rotation play no part in layout (move a widget through
// anchoredPosition or SetLocalPosition).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace wf {

struct Rect {
    vec2 min{0.0f};
    vec2 max{0.0f};

    vec2 size() const { return max - min; }
    vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(vec2 p) const;  // edges included
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
public:
    vec2 anchorMin{0.5f};
    vec2 anchorMax{0.5f};
    vec2 pivot{0.5f};
    vec2 anchoredPosition{0.0f};
    vec2 sizeDelta{100.0f};

    // Laid out in the parent's rect, before any scale: what the anchors and sizes say.
    Rect rect() const { return LayoutRectOf(gameObject()); }
    // As drawn and as clicks see it: the local scales of this object and its parents applied.
    // Min and max stay ordered under a negative scale.
    Rect canvasRect() const { return CanvasRectOf(gameObject()); }

    // The pivot relative to the parent's pivot, in canvas pixels before scale.
    vec2 localPosition() const;
    void SetLocalPosition(vec2 position);

    // Also for objects without a RectTransform (see above).
    static Rect LayoutRectOf(const GameObject& object);
    static Rect CanvasRectOf(const GameObject& object);

    static void Reflect(TypeBuilder<RectTransform>& t);
};

}  // namespace wf
