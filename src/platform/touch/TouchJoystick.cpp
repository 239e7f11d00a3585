/*
 * Turns a drag into two input axes and a knob offset. Update starts the drag, rewrites the axes
 * while the pointer is held and calls Release when it lifts; OnDisable does the same for a
 * joystick taken away mid-drag.
 */
#include "platform/touch/TouchJoystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "platform/touch/TouchHit.h"

void TouchJoystick::Reflect(wf::TypeBuilder<TouchJoystick>& t) {
    t.field("horizontalAxis", &TouchJoystick::horizontalAxis)
        .field("verticalAxis", &TouchJoystick::verticalAxis)
        .field("movementRange", &TouchJoystick::movementRange)
        .field("knob", &TouchJoystick::knob);
}

void TouchJoystick::Update() {
    wf::Input& input = gameObject().engine().input();
    if (!dragging_ && input.GetPointerDown() &&
        touch::PressStartsOn(gameObject(), input.pointerPosition())) {
        dragging_ = true;
        if (knob) knobRest_ = knob->anchoredPosition;
    }
    if (!dragging_) return;
    if (!input.GetPointer()) return Release();

    const wf::Rect rect = wf::RectTransform::CanvasRectOf(gameObject());
    const float range =
        movementRange > 0 ? movementRange : 0.5f * std::min(rect.size().x, rect.size().y);
    wf::vec2 v{0.0f};
    if (range > 0) {
        v = (touch::CanvasPoint(gameObject(), input.pointerPosition()) - rect.center()) / range;
        // Only longer offsets are shortened, keeping their direction. With range 50, a pointer
        // (60, 80) from the centre gives (1.2, 1.6), which becomes (0.6, 0.8) and moves the knob
        // by (30, 40).
        if (glm::length(v) > 1) v = glm::normalize(v);
    }
    value_ = v;
    input.SetAxis(horizontalAxis, v.x);
    input.SetAxis(verticalAxis, v.y);
    if (knob) knob->anchoredPosition = knobRest_ + v * range;
}

void TouchJoystick::OnDisable() {
    Release();
}

void TouchJoystick::Release() {
    // Without this, disabling an idle joystick would zero axes that the keys had set.
    if (!dragging_) return;
    dragging_ = false;
    value_ = wf::vec2(0.0f);
    wf::Input& input = gameObject().engine().input();
    input.SetAxis(horizontalAxis, 0);
    input.SetAxis(verticalAxis, 0);
    if (knob) knob->anchoredPosition = knobRest_;
}
