/*
 * Feeds hand-built SDL events to the mapper and reads the outcome from the game's Input, with no
 * window open. The Key, Mouse and Pad helpers each hand over one event, and Frame then closes the
 * batch and begins the next input frame, so a test checks values only after calling it. Mapper and
 * Input live for a whole test, so a key, button or stick stays as it was last set until another
 * event or ReleaseAll changes it.
 */
#include "app/InputMapper.h"

#include <gtest/gtest.h>

#include "engine/Input.h"

namespace wf {
namespace {

class InputMapperTest : public ::testing::Test {
protected:
    // Window size and pixel size both equal the canvas, so one window unit is one canvas pixel
    // unless a test sets another size.
    InputMapperTest() { mapper.SetWindow({1280, 720}, {1280, 720}); }

    void Key(SDL_Keycode sym, SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        mapper.Handle(e);
    }
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, int dx = 0, int dy = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the member filled in must be the one that belongs to the event
        // type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.xrel = dx, e.motion.yrel = dy;
        } else {
            e.button.button = button, e.button.x = x, e.button.y = y;
        }
        mapper.Handle(e);
    }
    void Pad(Uint32 type, Uint8 which, Sint16 value = 0) {
        SDL_Event e{};
        e.type = type;
        // `which` is an axis for motion events and a button for the rest, where `value` is unused.
        if (type == SDL_CONTROLLERAXISMOTION) {
            e.caxis.axis = which, e.caxis.value = value;
        } else {
            e.cbutton.button = which;
        }
        mapper.Handle(e);
    }
    // What the game sees on its next frame.
    void Frame() {
        // The batch of events is closed before the frame that reads it begins, as in a game loop.
        mapper.EndEvents();
        input.BeginFrame();
    }

    Input input;
    InputMapper mapper{input};
};

TEST_F(InputMapperTest, WasdAndArrowsDriveTheAxes) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode code;
        const char* axis;
        float value;
    };
    for (const Case& c : {Case{SDLK_w, SDL_SCANCODE_W, "Vertical", 1},
                          Case{SDLK_UP, SDL_SCANCODE_UP, "Vertical", 1},
                          Case{SDLK_s, SDL_SCANCODE_S, "Vertical", -1},
                          Case{SDLK_DOWN, SDL_SCANCODE_DOWN, "Vertical", -1},
                          Case{SDLK_a, SDL_SCANCODE_A, "Horizontal", -1},
                          Case{SDLK_LEFT, SDL_SCANCODE_LEFT, "Horizontal", -1},
                          Case{SDLK_d, SDL_SCANCODE_D, "Horizontal", 1},
                          Case{SDLK_RIGHT, SDL_SCANCODE_RIGHT, "Horizontal", 1}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        Key(c.sym, c.code, true);
        Frame();
        EXPECT_EQ(input.GetAxis(c.axis), c.value);
        // Releasing the key and seeing 0 leaves each case to start from rest.
        Key(c.sym, c.code, false);
        Frame();
        EXPECT_EQ(input.GetAxis(c.axis), 0);
    }
    Key(SDLK_a, SDL_SCANCODE_A, true);
    Key(SDLK_RIGHT, SDL_SCANCODE_RIGHT, true);
    Frame();
    // Left gives -1 and right gives 1, and they cancel even though one is a letter and the other
    // an arrow.
    EXPECT_EQ(input.GetAxis("Horizontal"), 0) << "opposite keys cancel";
}

TEST_F(InputMapperTest, KeysByNameAndTheGamesButtons) {
    Key(SDLK_h, SDL_SCANCODE_H, true);
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE, true);
    Key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true);
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
    Frame();
    EXPECT_TRUE(input.GetKeyDown("H"));
    EXPECT_TRUE(input.GetKey("Space"));
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetKey("Left Shift"));
    EXPECT_TRUE(input.GetButton("Sprint"));
    EXPECT_TRUE(input.backKeyDown());
    Key(SDLK_h, SDL_SCANCODE_H, false);
    // Space is still down from the first frame; SDL reports a repeat as another key-down with the
    // flag set.
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE, true, /*repeat=*/true);
    Frame();
    EXPECT_TRUE(input.GetKeyUp("H"));
    EXPECT_FALSE(input.GetButtonDown("Jump")) << "a held key's repeats are not new presses";
    EXPECT_TRUE(input.GetButton("Jump"));
}

TEST_F(InputMapperTest, AxesAreWrittenOnlyWhenTheirKeysChange) {
    Key(SDLK_d, SDL_SCANCODE_D, true);
    Frame();
    Key(SDLK_d, SDL_SCANCODE_D, false);
    Frame();
    // The on-screen joystick writes the same axis while it is dragged.
    input.SetAxis("Horizontal", 0.5f);
    // No key event comes in this frame. A mapper that wrote its axes every frame would put 0 over
    // the joystick's 0.5.
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.5f);
}

TEST_F(InputMapperTest, TheMouseDragsTheCameraOnlyWithTheRightButtonHeld) {
    Mouse(SDL_MOUSEMOTION, 10, 10, 0, 30, 30);
    Frame();
    EXPECT_EQ(input.GetAxis("Mouse X"), 0);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEMOTION, 14, 12, 0, 4, 2);
    Mouse(SDL_MOUSEMOTION, 20, 5, 0, 6, -7);
    Frame();
    // Movement adds up over the frame: 4 + 6 = 10 units give 1.0, a tenth per unit. Vertically 2 -
    // 7 = -5 gives +0.5, as SDL's y grows downward.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 0.5f) << "up is positive";
    EXPECT_FALSE(input.GetPointer()) << "the right button is not the pointer";
    Frame();
    // The right button is still held, so this shows that the movement itself is cleared each
    // frame.
    EXPECT_EQ(input.GetAxis("Mouse X"), 0) << "no movement this frame";
}

TEST_F(InputMapperTest, ThePointerIsInCanvasPixelsOfTheCentredCanvas) {
    // A wider window: the 1280x720 canvas sits in the middle at scale 1.
    mapper.SetWindow({1600, 720}, {1600, 720});
    // The margin is (1600 - 1280) / 2 = 160 on each side, so window x 160 is canvas x 0. Canvas y
    // runs upward, which puts the window's bottom edge, 720, at 0.
    EXPECT_EQ(mapper.ToCanvas({160, 720}), vec2(0, 0));
    EXPECT_EQ(mapper.ToCanvas({800, 360}), vec2(640, 360));
    // High DPI: the window's coordinates are half its pixels.
    mapper.SetWindow({640, 360}, {1280, 720});
    // Each window unit is two pixels: 320 becomes 640, and 180 becomes 360 from the top, which is
    // also 720 - 360 = 360 from the bottom.
    EXPECT_EQ(mapper.ToCanvas({320, 180}), vec2(640, 360));
    EXPECT_EQ(mapper.ToCanvas({0, 0}), vec2(0, 720));

    Mouse(SDL_MOUSEBUTTONDOWN, 320, 90);
    Frame();
    EXPECT_TRUE(input.GetPointerDown());
    // 320 doubles to 640; 90 doubles to 180 from the top, and 720 - 180 = 540.
    EXPECT_EQ(input.pointerPosition(), vec2(640, 540));
    Mouse(SDL_MOUSEMOTION, 160, 90);
    Mouse(SDL_MOUSEBUTTONUP, 160, 90);
    Frame();
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_EQ(input.pointerPosition(), vec2(320, 540));
}

TEST_F(InputMapperTest, AGamepadPlaysLikeTheKeyboard) {
    Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL reports a stick pushed up as negative, so this must come out as +1.
    Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTY, -32767);
    Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_RIGHTX, -32767);
    Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B);
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1) << "stick up is forward";
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), -1);
    EXPECT_TRUE(input.GetButton("Sprint"));
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.backKeyDown());

    // A slight push is inside the dead zone; a key wins over the stick.
    Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, 3000);
    Key(SDLK_w, SDL_SCANCODE_W, true);
    Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    Frame();
    // 3000 of 32767 is about 0.09 and must read as exactly 0, not as a small drift.
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);
    // The stick is pulled fully back, which alone would give -1. The key replaces it; a sum of the
    // two would be 0.
    EXPECT_EQ(input.GetAxis("Vertical"), 1);

    // Jump is held while either Space or A is.
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE, true);
    // A has been held since the first frame; letting it go must not release Jump while Space is
    // down.
    Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    Frame();
    EXPECT_TRUE(input.GetButton("Jump"));
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE, false);
    Frame();
    EXPECT_FALSE(input.GetButton("Jump"));
}

TEST_F(InputMapperTest, ReleaseAllLetsGoOfEverything) {
    Key(SDLK_w, SDL_SCANCODE_W, true);
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE, true);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Frame();
    // No key-up or button-up events are sent, so the releases seen in the next frame come from
    // this call alone.
    mapper.ReleaseAll();
    Frame();
    EXPECT_EQ(input.GetAxis("Vertical"), 0);
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_TRUE(input.GetPointerUp());
    // Pressing W again after coming back moves again.
    Key(SDLK_w, SDL_SCANCODE_W, true);
    // The mapper must have forgotten that W was down. Otherwise the new press would be no change,
    // and an axis written only on changes would stay at 0.
    Frame();
    EXPECT_EQ(input.GetAxis("Vertical"), 1);
}

}  // namespace
}  // namespace wf
