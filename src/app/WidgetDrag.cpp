/*
 * Turns a press into a grabbed widget and each pointer position into that widget's value. Press
 * lets go of the last grab, asks EventSystem for the topmost object that catches the pointer, then
 * climbs its parents until the first enabled Button, Slider or Scrollbar decides. Press and Move
 * both end in Follow, which does nothing while neither reference is set.
 */
#include "app/WidgetDrag.h"

#include <algorithm>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace wf {
namespace {

// The test Press hands to TopmostAt. Raycast-target images and texts count too, so a panel lying
// over a slider blocks it, while a slider's own handle picture leads up to the slider.
bool CatchesPointer(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (c->destroyPending() || !c->enabledSelf()) continue;
        if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const Slider*>(c.get()) ||
            dynamic_cast<const Scrollbar*>(c.get()))
            return true;
        if (const auto* i = dynamic_cast<const Image*>(c.get()); i && i->raycastTarget) return true;
        if (const auto* t = dynamic_cast<const Text*>(c.get()); t && t->raycastTarget) return true;
    }
    return false;
}

// A disabled component is passed over as if absent, so the climb in Press goes on to the parent.
template <class T>
T* Enabled(const GameObject& o) {
    for (T* t : o.GetComponents<T>())
        if (t->enabled()) return t;
    return nullptr;
}

// A widget takes the pointer as a button does: interactable, no group saying otherwise.
bool CanUse(const Behaviour& widget, bool interactable) {
    return interactable && !CanvasGroup::NonInteractable(widget.gameObject());
}

// The local point on a canvas of its own reference resolution.
vec2 OnCanvas(const GameObject& o, vec2 point) {
    // On a canvas whose reference resolution is twice kReferenceSize, (100, 50) becomes (200,
    // 100), which can then be compared with CanvasRectOf.
    const Canvas* canvas = Canvas::Of(o);
    return canvas ? point * canvas->referenceResolution / Canvas::kReferenceSize : point;
}

}  // namespace

void WidgetDrag::Press(Engine& engine, vec2 point) {
    Release();
    GameObject* top = EventSystem::TopmostAt(engine, point, CatchesPointer);
    for (GameObject* at = top; at; at = at->parent()) {
        if (Enabled<Button>(*at)) return;
        if (Slider* s = Enabled<Slider>(*at)) {
            // A slider that can't be used still ends the climb, so no widget further up is grabbed
            // in its place.
            if (CanUse(*s, s->interactable)) slider_ = s;
            break;
        }
        if (Scrollbar* s = Enabled<Scrollbar>(*at)) {
            if (!CanUse(*s, s->interactable)) break;
            scrollbar_ = s;
            // Taken by its handle, the handle keeps its place under the pointer; elsewhere on
            // the track, the handle's middle jumps to the pointer.
            const Rect r = RectTransform::CanvasRectOf(s->gameObject());
            const bool upright = r.size().y > r.size().x;
            const float length = upright ? r.size().y : r.size().x;
            const float handle = std::clamp(s->size, 0.05f, 1.0f) * length;
            // With length 200, size 0.25 and value 0.5 the handle is 50 long and starts at 75. A
            // press at 90 gives a grab of 15, and Follow computes (90 - 15) / 150 = 0.5, so
            // nothing jumps. A press at 160 misses the handle, takes 25 and gives 0.9.
            const float start = std::clamp(s->value, 0.0f, 1.0f) * (length - handle);
            const vec2 p = OnCanvas(s->gameObject(), point) - r.min;
            const float along = upright ? p.y : p.x;
            grab_ = along >= start && along <= start + handle ? along - start : handle * 0.5f;
            break;
        }
    }
    Follow(point);
}

void WidgetDrag::Move(vec2 point) {
    Follow(point);
}

void WidgetDrag::Release() {
    slider_.reset();
    scrollbar_.reset();
    grab_ = 0;
}

void WidgetDrag::Follow(vec2 point) {
    if (Slider* s = slider_.get()) {
        if (!s->isActiveAndEnabled() || !s->interactable) return Release();
        const Rect r = RectTransform::CanvasRectOf(s->gameObject());
        const vec2 size = r.size();
        const vec2 p = OnCanvas(s->gameObject(), point) - r.min;
        // The longer side is the axis, a square counting as horizontal, and an empty rect gives 0
        // instead of dividing by zero. At 50 of 200 pixels t is 0.25, which a range of 10 to 20
        // turns into 12.5.
        const float t =
            size.x >= size.y ? (size.x > 0 ? p.x / size.x : 0) : (size.y > 0 ? p.y / size.y : 0);
        s->SetValue(s->minValue + std::clamp(t, 0.0f, 1.0f) * (s->maxValue - s->minValue));
    } else if (Scrollbar* b = scrollbar_.get()) {
        if (!b->isActiveAndEnabled() || !b->interactable) return Release();
        const Rect r = RectTransform::CanvasRectOf(b->gameObject());
        const bool upright = r.size().y > r.size().x;
        const float length = upright ? r.size().y : r.size().x;
        // Must stay the same formula as in Press, or grab_ would no longer fit the handle.
        const float handle = std::clamp(b->size, 0.05f, 1.0f) * length;
        // A handle filling the track has no travel to divide by, so the value stays.
        if (length - handle <= 0) return;
        const vec2 p = OnCanvas(b->gameObject(), point) - r.min;
        b->SetValue(((upright ? p.y : p.x) - grab_) / (length - handle));
    }
}

}  // namespace wf
