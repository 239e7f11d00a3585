/*
 * Decides whether a press belongs to a control, refusing it at the first test that fails: state,
 * canvas, rect, then the topmost button.
 */
#include "platform/touch/TouchHit.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"

namespace touch {

wf::vec2 CanvasPoint(const wf::GameObject& control, wf::vec2 pointer) {
    const wf::Canvas* canvas = wf::Canvas::Of(control);
    if (!canvas) return pointer;
    // On a canvas with twice the reference size, (100, 50) becomes (200, 100).
    return pointer * canvas->referenceResolution / wf::Canvas::kReferenceSize;
}

bool PressStartsOn(const wf::GameObject& control, wf::vec2 pointer) {
    if (!control.activeInHierarchy()) return false;
    const wf::Canvas* canvas = wf::Canvas::Of(control);
    if (!canvas || !canvas->enabled()) return false;
    if (const wf::Image* image = control.GetComponent<wf::Image>(); image && !image->enabled())
        return false;
    if (wf::CanvasGroup::NonInteractable(control) || !wf::CanvasGroup::BlocksRaycasts(control))
        return false;
    if (!wf::RectTransform::CanvasRectOf(control).Contains(CanvasPoint(control, pointer)))
        return false;
    // A button laid over the control takes the press (a popup's OK above the joystick).
    const wf::Button* top = wf::EventSystem::ButtonAt(control.engine(), pointer);
    // The control's own button, or one on an object below it, does not block the press.
    return !top || &top->gameObject() == &control || top->gameObject().IsChildOf(control);
}

}  // namespace touch
