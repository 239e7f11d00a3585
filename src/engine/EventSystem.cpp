/*
 * Decides which button a point or a caller may press, and presses it. Pointer input goes through a
 * search for the topmost click target, then a climb to the button that handles it, then the press
 * rules; direct clicks start at the rules. The selection and the button under the last press are
 * globals shared by all engines, so a new run has to reset them.
 */
#include "engine/EventSystem.h"

#include <fmt/format.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace wf {
namespace {

// Weak references: an object destroyed meanwhile reads as null here.
Ref<GameObject> selected;
Ref<Button> pointerPressed;

bool Refuse(std::string* whyNot, std::string reason) {
    if (whyNot) *whyNot = std::move(reason);
    return false;
}

// A button that is enabled but not interactable still counts, so it swallows the click instead of
// passing it to what lies beneath.
bool CatchesClicks(const GameObject& o) {
    for (const Button* b : o.GetComponents<Button>())
        if (b->enabled()) return true;
    for (const Image* i : o.GetComponents<Image>())
        if (i->enabled() && i->raycastTarget) return true;
    for (const Text* t : o.GetComponents<Text>())
        if (t->enabled() && t->raycastTarget) return true;
    return false;
}

// The button that handles a click on `o`: the first enabled one on it or above it.
Button* HandlerOf(GameObject& o) {
    for (GameObject* at = &o; at; at = at->parent())
        for (Button* b : at->GetComponents<Button>())
            if (b->enabled()) return b;
    return nullptr;
}

}  // namespace

bool EventSystem::CanClick(const Button& button, std::string* whyNot) {
    const GameObject& o = button.gameObject();
    // Destroyed objects stay in memory until the frame ends, so this state has to be asked for
    // explicitly.
    if (button.destroyPending() || o.destroyPending())
        return Refuse(whyNot, fmt::format("'{}' is destroyed", o.Path()));
    if (!o.activeInHierarchy()) return Refuse(whyNot, fmt::format("'{}' is inactive", o.Path()));
    if (!button.enabled())
        return Refuse(whyNot, fmt::format("the button on '{}' is disabled", o.Path()));
    if (!button.interactable)
        return Refuse(whyNot, fmt::format("the button on '{}' is not interactable", o.Path()));
    if (const CanvasGroup* g = CanvasGroup::NonInteractable(o))
        return Refuse(whyNot, fmt::format("the canvas group on '{}' is not interactable",
                                          g->gameObject().Path()));
    const Canvas* canvas = Canvas::Of(o);
    if (!canvas) return Refuse(whyNot, fmt::format("'{}' is not on a canvas", o.Path()));
    if (!canvas->enabled())
        return Refuse(whyNot,
                      fmt::format("the canvas '{}' is disabled", canvas->gameObject().Path()));
    return true;
}

bool EventSystem::ClickButton(Button& button, std::string* whyNot) {
    if (!CanClick(button, whyNot)) return false;
    // Selected before the event is raised, so a handler sees this object as current and may select
    // another.
    selected = &button.gameObject();
    button.onClick.Invoke();
    return true;
}

GameObject* EventSystem::TopmostAt(Engine& engine, vec2 canvasPoint,
                                   bool (*catches)(const GameObject&)) {
    // Later canvases by sort order, then later in hierarchy order, are on top.
    struct Key {
        // Compared in this order, first difference deciding: {1, 2, 9} lies above {0, 5, 20}
        // because its sorting order is higher.
        int sortingOrder;
        size_t canvasOrder, order;
        auto operator<=>(const Key&) const = default;
    };
    GameObject* top = nullptr;
    Key topKey{};
    std::vector<std::pair<const Canvas*, size_t>> canvasOrders;
    size_t order = 0;
    engine.Walk([&](GameObject& o) {
        // Counted before any test, so the number is the object's place in the walk. Returning true
        // merely continues the walk.
        ++order;
        if (!o.activeInHierarchy()) return true;
        // The walk reaches a canvas before the objects under it, so its place is already listed
        // when they look it up.
        if (const Canvas* c = o.GetComponent<Canvas>()) canvasOrders.emplace_back(c, order);
        if (!catches(o) || !CanvasGroup::BlocksRaycasts(o)) return true;
        const Canvas* canvas = Canvas::Of(o);
        if (!canvas || !canvas->enabled()) return true;
        // Converts from reference pixels to the canvas's own: with a canvas twice as wide as the
        // reference, x = 100 becomes 200.
        const vec2 p = canvasPoint * canvas->referenceResolution / Canvas::kReferenceSize;
        if (!RectTransform::CanvasRectOf(o).Contains(p)) return true;
        size_t canvasOrder = 0;
        for (auto& [c, at] : canvasOrders)
            if (c == canvas) canvasOrder = at;
        const Key key{canvas->sortingOrder, canvasOrder, order};
        if (!top || topKey < key) top = &o, topKey = key;
        return true;
    });
    return top;
}

Button* EventSystem::ButtonAt(Engine& engine, vec2 canvasPoint) {
    GameObject* top = TopmostAt(engine, canvasPoint, CatchesClicks);
    if (!top) return nullptr;
    Button* button = HandlerOf(*top);
    // An unpressable handler gives null; targets further down are not tried.
    return button && CanClick(*button) ? button : nullptr;
}

std::vector<Button*> EventSystem::ClickableButtons(Engine& engine) {
    std::vector<Button*> out;
    engine.WalkActive([&](GameObject& o) {
        // The canvas is looked for only above objects that hold a button: most objects are the
        // town's, with none.
        if (!o.GetComponent<Button>()) return true;
        const Canvas* canvas = Canvas::Of(o);
        if (!canvas || !canvas->enabled()) return true;
        for (Button* b : o.GetComponents<Button>())
            if (b->enabled()) out.push_back(b);
        return true;
    });
    return out;
}

void EventSystem::ProcessPointer(Engine& engine) {
    const Input& input = engine.input();
    // The press is handled before the release, so both may arrive in one frame. A press over
    // nothing stores null, and sliding onto a button afterwards does not click it.
    if (input.GetPointerDown()) pointerPressed = ButtonAt(engine, input.pointerPosition());
    if (input.GetPointerUp()) {
        Button* released = ButtonAt(engine, input.pointerPosition());
        if (released && pointerPressed == released) ClickButton(*released);
        pointerPressed.reset();
    }
}

Ref<GameObject> EventSystem::currentSelected() {
    return selected;
}

void EventSystem::SetSelected(GameObject* object) {
    selected = object;
}

void EventSystem::Reset() {
    selected.reset();
    pointerPressed.reset();
}

}  // namespace wf
