/*
 * Turns a press on the control into a held input button: Update starts it, and Update or OnDisable
 * ends it through Release. An empty name never starts a press.
 */
#include "platform/touch/TouchButton.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "platform/touch/TouchHit.h"

void TouchButton::Reflect(wf::TypeBuilder<TouchButton>& t) {
    t.field("buttonName", &TouchButton::buttonName);
}

void TouchButton::Update() {
    wf::Input& input = gameObject().engine().input();
    if (!pressed_ && !buttonName.empty() && input.GetPointerDown() &&
        touch::PressStartsOn(gameObject(), input.pointerPosition())) {
        pressed_ = true;
        heldName_ = buttonName;
        input.SetButton(heldName_, true);
    }
    // A tap that came and went between two frames still presses for one frame.
    if (pressed_ && !input.GetPointer()) Release();
}

void TouchButton::OnDisable() {
    Release();
}

void TouchButton::Release() {
    // OnDisable also comes when nothing is held; clearing the button then could cancel a key
    // holding the same name.
    if (!pressed_) return;
    pressed_ = false;
    gameObject().engine().input().SetButton(heldName_, false);
}
