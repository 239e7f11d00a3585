// How clicks reach buttons, for the pointer, the autopilot and the automation interface alike.
//
// A button can be pressed when its object is active in the hierarchy, the button is enabled and
// interactable, no enabled CanvasGroup on it or above it says otherwise, and its canvas (the
// nearest Canvas above it) is enabled. Pressing one makes its object the current selection and
// raises onClick.
//
// Under a point, the topmost click target wins: a button, or an enabled Image or Text that is a
// raycast target (a label passes the click to the button above it; a panel swallows it). Later
// canvases by sorting order are on top, then later canvases in hierarchy order, then later
// objects within a canvas. Groups that do not block raycasts are transparent.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace wf {

class Button;
class Engine;
class GameObject;

class EventSystem {
public:
    // Presses `button` as the pointer would. False, with the reason in *whyNot, if it cannot be.
    static bool ClickButton(Button& button, std::string* whyNot = nullptr);
    static bool CanClick(const Button& button, std::string* whyNot = nullptr);

    // The button a click at `canvasPoint` (canvas pixels of the reference size) would press, or
    // null when nothing pressable is on top there.
    static Button* ButtonAt(Engine& engine, vec2 canvasPoint);
    // The topmost object under a point that `catches` says takes the pointer.
    static GameObject* TopmostAt(Engine& engine, vec2 canvasPoint,
                                 bool (*catches)(const GameObject&));
    // Enabled buttons on active objects of enabled canvases, in hierarchy order, interactable
    // or not (the caller shows the flag).
    static std::vector<Button*> ClickableButtons(Engine& engine);

    // Drives clicks from Input's pointer: a press and a release over the same button click it.
    // Called once per frame after Input::BeginFrame.
    static void ProcessPointer(Engine& engine);

    static Ref<GameObject> currentSelected();
    static void SetSelected(GameObject* object);

    // Forgets the selection and any pointer press (a new run).
    static void Reset();
};

}  // namespace wf
