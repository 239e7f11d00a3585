/*
 * Turns SDL's keyboard, mouse and controller events into the engine's named keys, buttons, axes
 * and pointer. Handle passes keys, buttons and the pointer on as they arrive, while sticks and
 * mouse movement are stored until EndEvents combines them with the held keys into axes, once per
 * turn. Keyboard and controller states are kept apart so that letting go on one device does not
 * release what the other still holds. SetWindow must be up to date before pointer events are
 * handled.
 */
#include "app/InputMapper.h"

#include <cmath>

#include "engine/Input.h"

namespace wf {
namespace {

float Stick(Sint16 raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
    const float v = std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
    if (std::abs(v) < InputMapper::kStickDeadZone) return 0;
    // Rescaled past the dead zone, so a slight push still starts slowly.
    const float s = (std::abs(v) - InputMapper::kStickDeadZone) / (1 - InputMapper::kStickDeadZone);
    return v < 0 ? -s : s;
}

}  // namespace

InputMapper::~InputMapper() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void InputMapper::SetWindow(vec2 windowSize, vec2 drawableSize) {
    // At least 1 by 1, so ToCanvas never divides by zero.
    window_ = glm::max(windowSize, vec2(1.0f));
    drawable_ = glm::max(drawableSize, vec2(1.0f));
}

// Goes from window points to drawable pixels, then flips y to count from the bottom. With an
// 800x600 window on a 1600x1200 drawable, (100, 50) becomes (200, 100), then (200, 1100), before
// the canvas scaling is applied.
vec2 InputMapper::ToCanvas(vec2 windowPoint) const {
    vec2 d = windowPoint * drawable_ / window_;
    d.y = drawable_.y - d.y;
    return CanvasView::Fit(drawable_).ToReference(d);
}

void InputMapper::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(e.key, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            pointer_ =
                ToCanvas(vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            input_.SetPointerPosition(pointer_);
            pointerInside_ = true;
            // Movement counts for looking around only while the right button is held, and adds up
            // over all of a turn's motion events.
            if (rightHeld_)
                mouseDelta_ +=
                    vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) {
                pointer_ =
                    ToCanvas(vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                pointerInside_ = true;
                pointerHeld_ = down;
                // The position is written before the press, so the press lands where the click
                // happened even without a motion event first.
                input_.SetPointerPosition(pointer_);
                input_.SetPointer(down);
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                rightHeld_ = down;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) pointerInside_ = false;
            if (e.window.event == SDL_WINDOWEVENT_ENTER) pointerInside_ = true;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // When a device is added, SDL's `which` is a device index; on removal it is an
            // instance id. The map is keyed by the latter so that the removal can find the pad.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                // What the pad held lets go.
                for (Uint8 b :
                     {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X})
                    PadButton(b, false);
                // All pads write to one shared set of sticks, buttons and trigger, so this clears
                // them whichever pad was unplugged.
                for (float& s : stick_) s = 0;
                PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            PadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            PadAxis(e.caxis.axis, e.caxis.value);
            break;
        default:
            break;
    }
}

void InputMapper::Key(const SDL_KeyboardEvent& key, bool down) {
    if (key.repeat) return;
    // Stored by position for KeyAxis, while the engine is told the key's name in the current
    // layout further down.
    keys_[key.keysym.scancode] = down;
    const SDL_Keycode sym = key.keysym.sym;
    if (sym == SDLK_ESCAPE) {
        keyBack_ = down;
        // Escape and the pad's B button share the back key, which stays down until both are
        // released.
        input_.SetKey(Input::kBackKey, keyBack_ || padBack_);
    } else if (const char* name = SDL_GetKeyName(sym); name && *name) {
        input_.SetKey(name, down);
    }
    // Only the keyboard half changes; the pad's half is handed back as it was, or false if the
    // button has not been used yet.
    if (sym == SDLK_SPACE) SetButton("Jump", down, buttons_["Jump"].second);
    if (sym == SDLK_LSHIFT) SetButton("Sprint", down, buttons_["Sprint"].second);
    if (sym == SDLK_LCTRL) SetButton("Fire1", down, buttons_["Fire1"].second);
}

// The engine sees the button held while either device holds it: with Space and A both down,
// releasing Space leaves Jump held.
void InputMapper::SetButton(const char* name, bool keyboard, bool pad) {
    auto& held = buttons_[name];
    held = {keyboard, pad};
    input_.SetButton(name, keyboard || pad);
}

void InputMapper::PadButton(Uint8 button, bool down) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            SetButton("Jump", buttons_["Jump"].first, down);
            break;
        case SDL_CONTROLLER_BUTTON_X:
            SetButton("Fire1", buttons_["Fire1"].first, down);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            padBack_ = down;
            input_.SetKey(Input::kBackKey, keyBack_ || padBack_);
            break;
        default:
            break;
    }
}

void InputMapper::PadAxis(Uint8 axis, Sint16 value) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY:
        case SDL_CONTROLLER_AXIS_RIGHTX:
        case SDL_CONTROLLER_AXIS_RIGHTY:
            stick_[axis] = Stick(value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            const bool before = triggerRight_ > 0.5f;
            triggerRight_ = static_cast<float>(value) / 32767.0f;
            // The trigger acts as a button at half travel, reported only when it crosses: 16383 is
            // still up, 16384 is down.
            if ((triggerRight_ > 0.5f) != before)
                SetButton("Sprint", buttons_["Sprint"].first, triggerRight_ > 0.5f);
            break;
        }
        default:
            break;
    }
}

float InputMapper::KeyAxis(SDL_Scancode negative, SDL_Scancode altNegative, SDL_Scancode positive,
                           SDL_Scancode altPositive) const {
    auto held = [&](SDL_Scancode s) {
        auto it = keys_.find(s);
        return it != keys_.end() && it->second;
    };
    // Opposite keys cancel: A and D together give 0, and so does neither.
    return (held(positive) || held(altPositive) ? 1.0f : 0.0f) -
           (held(negative) || held(altNegative) ? 1.0f : 0.0f);
}

// Writes only changes, so an axis that rests at one value is not set again each turn, and a value
// put there by other code stands until this one changes.
void InputMapper::WriteAxis(const char* name, float value) {
    auto it = written_.find(name);
    if (it != written_.end() && it->second == value) return;
    written_[name] = value;
    input_.SetAxis(name, value);
}

void InputMapper::EndEvents() {
    // Keys are placed by position (scancodes), so WASD works on any keyboard layout.
    float h = KeyAxis(SDL_SCANCODE_A, SDL_SCANCODE_LEFT, SDL_SCANCODE_D, SDL_SCANCODE_RIGHT);
    float v = KeyAxis(SDL_SCANCODE_S, SDL_SCANCODE_DOWN, SDL_SCANCODE_W, SDL_SCANCODE_UP);
    // The stick counts only when the keys give 0, so the keyboard wins when both are used.
    if (h == 0) h = stick_[SDL_CONTROLLER_AXIS_LEFTX];
    // SDL's stick y grows downwards, so it is negated to make up positive; the mouse's y is turned
    // round the same way below.
    if (v == 0) v = -stick_[SDL_CONTROLLER_AXIS_LEFTY];
    WriteAxis("Horizontal", h);
    WriteAxis("Vertical", v);
    float mx = mouseDelta_.x * kMouseSensitivity, my = -mouseDelta_.y * kMouseSensitivity;
    // The right stick steers the view only in turns without mouse movement.
    if (mx == 0 && my == 0) {
        mx = stick_[SDL_CONTROLLER_AXIS_RIGHTX];
        my = -stick_[SDL_CONTROLLER_AXIS_RIGHTY];
    }
    WriteAxis("Mouse X", mx);
    WriteAxis("Mouse Y", my);
    // Movement belongs to one turn; left in place, the view would keep turning after the mouse
    // stopped.
    mouseDelta_ = vec2(0.0f);
}

// Clears both this mapper's record and the engine's input, so the two agree. A key still
// physically down stays released until it is pressed anew, because Key ignores repeats.
void InputMapper::ReleaseAll() {
    keys_.clear();
    buttons_.clear();
    // The remembered axes go to 0 along with the engine's, so that WriteAxis recognises the next
    // non-zero value as a change.
    for (auto& [name, value] : written_) value = 0;
    keyBack_ = padBack_ = false;
    for (float& s : stick_) s = 0;
    triggerRight_ = 0;
    mouseDelta_ = vec2(0.0f);
    rightHeld_ = false;
    pointerHeld_ = false;
    input_.ReleaseAll();
}

}  // namespace wf
