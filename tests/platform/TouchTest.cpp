/*
 * Plays pointer input against an on-screen joystick and button built in code, and checks what they
 * write into the engine's Input. Helpers move, press or release the pointer and step one frame
 * each; the joystick is then read through the two axes, and the button through its held, down and
 * up states. Timing matters: the joystick's axes are read right after the helper, the button's
 * state after one more step.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "platform/touch/TouchButton.h"
#include "platform/touch/TouchJoystick.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// A canvas with a 200 x 200 joystick centred at (200, 200) and a Jump button at (1100, 200).
class TouchTest : public EngineTest {
protected:
    TouchTest() { Build(); }
    // Also run again by a test that has destroyed the canvas. It replaces all three pointers,
    // which would otherwise refer to destroyed objects.
    void Build() {
        canvas = engine.CreateObject("HUD");
        canvas->AddComponent<Canvas>();
        // Positions count from the canvas centre at (640, 360), so (-440, -160) lands at (200,
        // 200).
        GameObject* stick = Widget("Joystick", canvas, vec2(-440, -160), vec2(200));
        stick->AddComponent<Image>();
        joystick = stick->AddComponent<TouchJoystick>();
        GameObject* jump = Widget("Jump", canvas, vec2(460, -160), vec2(120));
        jump->AddComponent<Image>();
        button = jump->AddComponent<TouchButton>();
        button->buttonName = "Jump";
    }
    GameObject* Widget(const std::string& name, GameObject* parent, vec2 position, vec2 size) {
        GameObject* go = engine.CreateObject(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return go;
    }
    void Press(vec2 at) {
        // The position is set first, so that the press begins at this point and not where the
        // pointer was before.
        input().SetPointerPosition(at);
        input().SetPointer(true);
        Step();
    }
    void MoveTo(vec2 at) {
        input().SetPointerPosition(at);
        Step();
    }
    void Release() {
        input().SetPointer(false);
        Step();
    }
    Input& input() { return engine.input(); }
    float H() { return input().GetAxis("Horizontal"); }
    float V() { return input().GetAxis("Vertical"); }

    GameObject* canvas = nullptr;
    TouchJoystick* joystick = nullptr;
    TouchButton* button = nullptr;
};

TEST_F(TouchTest, DraggingTheJoystickSetsTheAxesAndReleasingZeroesThem) {
    Press(vec2(250, 200));
    EXPECT_TRUE(joystick->dragging());
    // The axis is the offset from the centre over half the width: 50 / 100 = 0.5. Likewise 40
    // below the centre gives -0.4.
    EXPECT_FLOAT_EQ(H(), 0.5f);
    EXPECT_FLOAT_EQ(V(), 0);
    MoveTo(vec2(200, 160));
    EXPECT_FLOAT_EQ(H(), 0);
    EXPECT_FLOAT_EQ(V(), -0.4f);
    MoveTo(vec2(200, 700));
    EXPECT_FLOAT_EQ(V(), 1) << "the drag goes on outside the rect, clamped";
    // An offset of (200, 200) is (2, 2) in axis units, with a length of 2.83. Scaling the length
    // to 1 leaves 0.7071 on each axis, where clamping each axis alone would give 1 and 1.
    MoveTo(vec2(400, 400));
    EXPECT_NEAR(H(), 0.7071f, 1e-3f) << "to the unit circle";
    EXPECT_NEAR(V(), 0.7071f, 1e-3f);
    Release();
    EXPECT_FALSE(joystick->dragging());
    EXPECT_EQ(H(), 0);
    EXPECT_EQ(V(), 0);
}

TEST_F(TouchTest, TheJoystickLeavesTheKeyboardsAxesAloneUnlessDragged) {
    input().SetAxis("Horizontal", -1);  // as the front end writes a held key
    Step(3);
    EXPECT_EQ(H(), -1);

    // A press elsewhere, even one that slides onto the joystick, does not take it.
    Press(vec2(640, 360));
    MoveTo(vec2(250, 200));
    Release();
    EXPECT_FALSE(joystick->dragging());
    EXPECT_EQ(H(), -1);

    Press(vec2(150, 200));
    EXPECT_FLOAT_EQ(H(), -0.5f) << "while dragged the joystick wins";
    input().SetAxis("Horizontal", 1);
    // The joystick writes its axes again in each step of a drag, so the key's 1 does not survive
    // the frame.
    Step();
    EXPECT_FLOAT_EQ(H(), -0.5f);
    Release();
    // The release writes zero over the axis, so a key that is still held counts only once the
    // front end writes it again.
    EXPECT_EQ(H(), 0);
    input().SetAxis("Horizontal", 1);
    Step(3);
    EXPECT_EQ(H(), 1) << "after the release the keys are heard again";
}

TEST_F(TouchTest, HidingTheJoystickMidDragLetsGo) {
    auto* knob = Widget("Knob", &joystick->gameObject(), vec2(0.0f), vec2(60))
                     ->GetComponent<RectTransform>();
    joystick->knob = knob;
    Press(vec2(280, 200));
    EXPECT_FLOAT_EQ(knob->anchoredPosition.x, 80) << "the knob follows the drag";
    joystick->gameObject().SetActive(false);
    // Both the axis and the knob are back at zero before another step, so hiding has to reset them
    // itself.
    EXPECT_EQ(H(), 0);
    EXPECT_EQ(knob->anchoredPosition, vec2(0.0f));
    joystick->gameObject().SetActive(true);
    MoveTo(vec2(290, 200));
    EXPECT_FALSE(joystick->dragging()) << "a press from before does not take it again";
    EXPECT_EQ(H(), 0);
}

TEST_F(TouchTest, ControlsThatCannotTakeAPressIgnoreIt) {
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"canvas disabled", [&] { canvas->GetComponent<Canvas>()->SetEnabled(false); }},
        {"image disabled", [&] { joystick->GetComponent<Image>()->SetEnabled(false); }},
        {"a button on top",
         [&] {
             // Made after the joystick and with the same centre, it lies over it and spans 150 to
             // 250, so the press at (210, 200) lands on it.
             GameObject* ok = Widget("OK", canvas, vec2(-440, -160), vec2(100));
             ok->AddComponent<Image>();
             ok->AddComponent<Button>();
         }},
    };
    for (const auto& c : cases) {
        // A change spoils the canvas, so each case gets a new one.
        engine.Destroy(canvas);
        Step();
        Build();
        c.change();
        Press(vec2(210, 200));
        EXPECT_FALSE(joystick->dragging()) << c.what;
        // Had the joystick taken the press, 10 right of its centre would give 0.1 here.
        EXPECT_EQ(H(), 0) << c.what;
        Release();
    }
}

TEST_F(TouchTest, TheButtonIsHeldWhileThePressLasts) {
    Press(vec2(1100, 200));
    EXPECT_TRUE(button->pressed());
    // Input reports the button one step after the press; the down state then lasts a single frame.
    Step();
    EXPECT_TRUE(input().GetButtonDown("Jump"));
    EXPECT_TRUE(input().GetButton("Jump"));
    MoveTo(vec2(900, 500));
    EXPECT_TRUE(input().GetButton("Jump")) << "held though the pointer slid off";
    EXPECT_FALSE(input().GetButtonDown("Jump"));
    Release();
    Step();
    EXPECT_TRUE(input().GetButtonUp("Jump"));
    EXPECT_FALSE(input().GetButton("Jump"));

    Press(vec2(640, 360));
    Step();
    EXPECT_FALSE(input().GetButton("Jump")) << "a press elsewhere";
    Release();

    // A tap between two frames presses for one frame.
    input().SetPointerPosition(vec2(1100, 200));
    // Down and up with no step between them: a control that looked only at the pointer's current
    // state each frame would miss the tap.
    input().SetPointer(true);
    input().SetPointer(false);
    Step(2);
    EXPECT_TRUE(input().GetButtonDown("Jump"));
    EXPECT_TRUE(input().GetButtonUp("Jump"));

    Press(vec2(1100, 200));
    button->gameObject().SetActive(false);
    Step();
    EXPECT_FALSE(input().GetButton("Jump")) << "hiding the button lets go";
    EXPECT_FALSE(button->pressed());
}

}  // namespace
}  // namespace wf::test
