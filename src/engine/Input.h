// The input state components read: named axes, named buttons, keys by name and a pointer.
//
// Writers (the front end, the touch controls, the automation interface) set held states and axis
// values whenever they like. The engine calls BeginFrame() first thing in every frame; it turns
// what changed since the previous frame into this frame's pressed/released edges, so each change
// is seen exactly once, on the next stepped frame, whatever order components update in. A press
// and release between two frames still reads as pressed (and released) for one frame.
//
// Held states read during a frame are the ones taken at BeginFrame. Axes are values, not edges:
// they read as last written.
//
// Keys are named as the front end names them: "Escape" (also the device back key), "Space",
// "H", "N", "Left Shift", ... Names are case-sensitive; an unknown name reads as released / 0.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace wf {

class Input {
public:
    static constexpr const char* kBackKey = "Escape";

    Input() = default;

    void BeginFrame();

    float GetAxis(std::string_view name) const;
    void SetAxis(std::string_view name, float value);

    bool GetButton(std::string_view name) const { return Read(buttons_, name).frameHeld; }
    bool GetButtonDown(std::string_view name) const { return Read(buttons_, name).down; }
    bool GetButtonUp(std::string_view name) const { return Read(buttons_, name).up; }
    void SetButton(std::string_view name, bool held) { Write(buttons_, name, held); }

    bool GetKey(std::string_view name) const { return Read(keys_, name).frameHeld; }
    bool GetKeyDown(std::string_view name) const { return Read(keys_, name).down; }
    bool GetKeyUp(std::string_view name) const { return Read(keys_, name).up; }
    void SetKey(std::string_view name, bool held) { Write(keys_, name, held); }
    bool anyKeyDown() const;
    bool backKeyDown() const { return GetKeyDown(kBackKey); }

    // The pointer, in canvas pixels of the 1280x720 reference: origin at the bottom-left, y up,
    // the space RectTransform lays out in. The front end converts window coordinates.
    vec2 pointerPosition() const { return pointer_; }
    void SetPointerPosition(vec2 canvasPixels) { pointer_ = canvasPixels; }
    bool GetPointer() const { return pointerButton_.frameHeld; }
    bool GetPointerDown() const { return pointerButton_.down; }
    bool GetPointerUp() const { return pointerButton_.up; }
    void SetPointer(bool held) { Write(pointerButton_, held); }

    // Lets go of every key, button and the pointer and zeroes the axes (the window lost focus,
    // or the automation interface starts afresh). The releases show on the next frame.
    void ReleaseAll();

private:
    struct State {
        bool held = false;       // as the writers last set it
        bool frameHeld = false;  // as taken at this frame's start
        bool down = false, up = false;
        bool pressedSince = false, releasedSince = false;  // since the last BeginFrame
    };
    using Table = std::map<std::string, State, std::less<>>;

    static const State& Read(const Table& table, std::string_view name);
    static void Write(Table& table, std::string_view name, bool held);
    static void Write(State& s, bool held);
    static void Step(State& s);

    Table buttons_, keys_;
    std::map<std::string, float, std::less<>> axes_;
    State pointerButton_;
    vec2 pointer_{0.0f};
};

}  // namespace wf
