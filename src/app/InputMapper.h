// Turns SDL's keyboard, mouse and game controller events into the engine's input names:
//   WASD / arrows, left stick        "Horizontal", "Vertical"
//   mouse with the right button held, right stick   "Mouse X", "Mouse Y"
//   Space, pad A                     button "Jump"
//   Left Shift, right trigger        button "Sprint"
//   Left Ctrl, pad X                 button "Fire1"
//   Escape, pad B                    key "Escape" (the back key)
//   every key                        key by SDL's name ("H", "N", "Space", "Left Shift", ...)
//   left mouse button                the pointer, in canvas pixels
// Axes are written only when the keys or sticks behind them change, so the on-screen joystick,
// which writes the same axes while it is dragged, is not overwritten every frame.
#pragma once

#include <map>
#include <string>

#include <SDL.h>

#include "app/CanvasView.h"
#include "engine/Math.h"

namespace wf {

class Input;

class InputMapper {
public:
    // Mouse movement to "Mouse X"/"Mouse Y" per pixel, as desktop engines scale it.
    static constexpr float kMouseSensitivity = 0.1f;
    static constexpr float kStickDeadZone = 0.2f;

    explicit InputMapper(Input& input) : input_(input) {}
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    // The window's size in SDL's window coordinates and in drawn pixels; the pointer is mapped
    // through them to the canvas.
    void SetWindow(vec2 windowSize, vec2 drawableSize);
    void Handle(const SDL_Event& event);
    // After a frame's events: writes the axes that changed.
    void EndEvents();
    // Lets go of everything (the window lost focus).
    void ReleaseAll();

    // Window coordinates (origin top-left) to canvas pixels of the reference size.
    vec2 ToCanvas(vec2 windowPoint) const;
    vec2 pointer() const { return pointer_; }  // canvas pixels
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerInside() const { return pointerInside_; }

private:
    void Key(const SDL_KeyboardEvent& key, bool down);
    void SetButton(const char* name, bool keyboard, bool pad);
    void WriteAxis(const char* name, float value);
    float KeyAxis(SDL_Scancode negative, SDL_Scancode altNegative, SDL_Scancode positive,
                  SDL_Scancode altPositive) const;
    void PadButton(Uint8 button, bool down);
    void PadAxis(Uint8 axis, Sint16 value);

    Input& input_;
    vec2 window_{1280, 720}, drawable_{1280, 720};
    std::map<SDL_Scancode, bool> keys_;
    std::map<std::string, std::pair<bool, bool>> buttons_;  // held by keyboard, by pad
    std::map<std::string, float> written_;                  // axis values last written
    bool padBack_ = false, keyBack_ = false;
    float stick_[4] = {0, 0, 0, 0};  // left x, y, right x, y
    float triggerRight_ = 0;
    vec2 mouseDelta_{0.0f};
    bool rightHeld_ = false;
    vec2 pointer_{0.0f};
    bool pointerHeld_ = false;
    bool pointerInside_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace wf
