/*
 * Runs the real front end against small inline scenes and checks the pixels it draws, how it
 * reacts to SDL events, and how it ends and saves screenshots. A window test loads its scene,
 * opens the window, advances the loop and then reads a captured picture or the engine's state. The
 * scene is loaded before the window opens, and events are queued before the tick that is to handle
 * them. Positions follow from a 1280x720 canvas shown in a 320x180 window, so four canvas units
 * make one pixel. The last test checks only how screenshot files are named and needs no window.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TempDir.h"
#include "WindowSupport.h"
#include "app/Screenshot.h"
#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace wf::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Each material is one pure channel, so a test can tell which material covers a pixel by which
// channel is lit, even where shading makes it darker.
constexpr const char* kTestAssets = R"({ "materials": {
    "wt_red":  { "color": [1, 0, 0] },
    "wt_green": { "color": [0, 1, 0] },
    "wt_blue": { "color": [0, 0, 1] } } })";

// Adds the test materials and pixel helpers to the window fixture. gtest builds a new fixture for
// each test, so the materials are loaded into the shared assets again every time.
class Window : public WindowTest {
protected:
    // A constructor cannot use ASSERT_, which returns from the function, so a failed load is
    // reported with EXPECT_ and the test body still runs.
    Window() {
        std::string error;
        EXPECT_TRUE(Assets::Shared().LoadFromString(kTestAssets, "window-test.json", &error))
            << error;
    }
    // Pixels the test reads are counted from the window's top-left.
    static bool Near(Pixels::Rgba p, int r, int g, int b, int tolerance = 24) {
        // Each channel is compared by itself. With the default 24, (231, 24, 0) still passes for
        // pure red, while (230, 0, 0) does not.
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
               std::abs(p.b - b) <= tolerance;
    }
    static std::string Show(Pixels::Rgba p) {
        std::ostringstream s;
        s << "(" << p.r << ", " << p.g << ", " << p.b << ")";
        return s.str();
    }
    // Pixels brighter than `level` in every channel inside [x0, x1) x [y0, y1).
    static int Bright(const Pixels& px, int x0, int y0, int x1, int y1, int level = 160) {
        // The upper bounds are excluded, so neighbouring areas can share an edge without counting
        // a pixel twice.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Pixels::Rgba p = px.At(x, y);
                if (p.r > level && p.g > level && p.b > level) ++n;
            }
        return n;
    }
};

TEST_F(Window, DrawsTheCameraViewWithTheCanvasOnTop) {
    LoadInline("Render", R"({ "scene": "Render", "objects": [
        { "name": "Cam", "position": [0, 0, -5],
          "components": [ { "type": "Camera", "clearColor": [0, 0, 1, 1] } ] },
        { "name": "Sun", "components": [ { "type": "Light" } ] },
        { "name": "Box",
          "components": [ { "type": "MeshRenderer", "primitive": "Box", "materials": ["wt_red"] } ] },
        { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "Green", "components": [
            { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
              "size": [256, 144] },
            { "type": "Image", "color": [0, 1, 0, 1] } ] } ] } ] })");
    // The skip inside Open() ends only the helper that raised it. Without this return the test
    // would go on and use a null front.
    if (!Open()) return;
    Ticks(1);
    const Pixels px = front->Capture();
    ASSERT_EQ(px.width, kWidth);
    ASSERT_EQ(px.height, kHeight);
    // The box faces the camera in the middle, lit head-on by the light behind the camera.
    EXPECT_TRUE(Near(px.At(160, 90), 255, 0, 0)) << Show(px.At(160, 90));
    // Around it, the camera's clear colour.
    EXPECT_TRUE(Near(px.At(300, 150), 0, 0, 255)) << Show(px.At(300, 150));
    // 60 pixels left of the centre is already background, which limits how wide the box may
    // appear.
    EXPECT_TRUE(Near(px.At(100, 90), 0, 0, 255)) << Show(px.At(100, 90));
    // The image: 256x144 of the 1280x720 canvas is 64x36 of this window, at the top-left.
    EXPECT_TRUE(Near(px.At(10, 10), 0, 255, 0)) << Show(px.At(10, 10));
    // These two points sit on either side of the image's corner at (64, 36): the first just
    // inside, the next just outside. Together they catch a wrong canvas scale as well as a wrong
    // position.
    EXPECT_TRUE(Near(px.At(60, 32), 0, 255, 0)) << Show(px.At(60, 32));
    EXPECT_TRUE(Near(px.At(70, 40), 0, 0, 255)) << Show(px.At(70, 40));
}

// The two cameras split the window at x = 160. The box is red like the left camera's background,
// so only the right half can show it by colour; for the left, the draw count has to prove it.
TEST_F(Window, EachCameraDrawsInItsViewportAndNoCameraMeansBlack) {
    LoadInline("Split", R"({ "scene": "Split", "objects": [
        { "name": "Left", "components": [
          { "type": "Camera", "rect": [0, 0, 0.5, 1], "clearColor": [1, 0, 0, 1] } ] },
        { "name": "Right", "components": [
          { "type": "Camera", "rect": [0.5, 0, 0.5, 1], "clearColor": [0, 0, 1, 1], "depth": 1 } ] },
        { "name": "Box", "position": [0, 0, 5],
          "components": [ { "type": "MeshRenderer", "primitive": "Box", "materials": ["wt_red"] } ] }
        ] })");
    if (!Open()) return;
    Ticks(1);
    Pixels px = front->Capture();
    EXPECT_TRUE(Near(px.At(20, 20), 255, 0, 0)) << Show(px.At(20, 20));
    EXPECT_TRUE(Near(px.At(300, 20), 0, 0, 255)) << Show(px.At(300, 20));
    // Both see the box straight ahead, each in the middle of its own half.
    EXPECT_EQ(front->renderStats().cameras, 2);
    // There is one box in the scene, counted once for each camera that draws it.
    EXPECT_EQ(front->renderStats().drawn, 2);
    // x = 240 is the middle of the right half. The scene has no light, so the box is only required
    // to be clearly red rather than fully bright.
    EXPECT_GT(px.At(240, 90).r, 60);
    EXPECT_LT(px.At(240, 90).b, 60) << Show(px.At(240, 90));

    // One camera goes by disabling its component and the other by deactivating its object, so both
    // ways of switching a camera off are covered.
    Obj("Left")->GetComponent<Camera>()->SetEnabled(false);
    Obj("Right")->SetActive(false);
    Ticks(1);
    px = front->Capture();
    // The tolerance is only 2 here, so a leftover of the earlier picture or a dim clear colour
    // would fail.
    for (auto [x, y] : {std::pair{20, 20}, {300, 20}, {160, 90}})
        EXPECT_TRUE(Near(px.At(x, y), 0, 0, 0, 2)) << x << "," << y << " " << Show(px.At(x, y));
}

// The canvas that belongs behind comes last in the scene, so drawing in scene order would put it
// on top and fail. Anchors count y from the bottom while pixels count from the top: Green's 0 to
// 0.5 is rows 90 to 179, and Blue's 0.5 to 1 is rows 0 to 89.
TEST_F(Window, CanvasesDrawInSortOrderWithFillAlphaAndOnlyWhatIsActiveAndEnabled) {
    LoadInline("Ui", R"({ "scene": "Ui", "objects": [
        { "name": "Cam", "components": [ { "type": "Camera", "clearColor": [0, 0, 0, 1] } ] },
        { "name": "Front", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "HalfFilled", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "size": [0, 0] },
            { "type": "Image", "fillAmount": 0.5, "fillMethod": "Horizontal" } ] },
          { "name": "Faded", "components": [
            { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "size": [0, 0] },
            { "type": "CanvasGroup", "alpha": 0.5 } ],
            "children": [ { "name": "Green", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "size": [0, 0] },
              { "type": "Image", "color": [0, 1, 0, 1] } ] } ] },
          { "name": "Hidden", "active": false, "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
            { "type": "Image", "color": [1, 0, 0, 1] } ] },
          { "name": "Disabled", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
            { "type": "Image", "color": [1, 0, 0, 1], "enabled": false } ] } ] },
        { "name": "Behind", "components": [ { "type": "Canvas", "sortingOrder": -1 } ], "children": [
          { "name": "Blue", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 1], "size": [0, 0] },
            { "type": "Image", "color": [0, 0, 1, 1] } ] } ] } ] })");
    if (!Open()) return;
    Ticks(1);
    const Pixels px = front->Capture();
    // Left quarter: the filled part of the white image; beside it, what is behind.
    EXPECT_TRUE(Near(px.At(40, 135), 255, 255, 255)) << Show(px.At(40, 135));
    // HalfFilled covers x 0 to 160 but is filled only to x = 80, so 40 is white and 120 shows what
    // lies behind.
    EXPECT_TRUE(Near(px.At(120, 135), 0, 0, 0)) << Show(px.At(120, 135));
    // The canvas sorted behind shows only where the front canvas leaves room.
    EXPECT_TRUE(Near(px.At(40, 45), 255, 255, 255)) << Show(px.At(40, 45));
    EXPECT_TRUE(Near(px.At(120, 45), 0, 0, 255)) << Show(px.At(120, 45));
    // Green at half the group's alpha, over black below and over blue above.
    EXPECT_TRUE(Near(px.At(240, 135), 0, 128, 0, 12)) << Show(px.At(240, 135));
    // Green's anchors end at half height, so this point lies above it and the blue keeps its full
    // strength.
    EXPECT_TRUE(Near(px.At(240, 45), 0, 0, 255)) << Show(px.At(240, 45));
    // Red appears only in the hidden and the disabled image. White, black, blue and green all have
    // red no higher than green, so a large positive difference at a sampled point means one of the
    // two was drawn.
    for (int y = 0; y < kHeight; y += 9)
        for (int x = 0; x < kWidth; x += 9)
            ASSERT_LT(px.At(x, y).r - px.At(x, y).g, 60) << x << "," << y;
}

// The bar is 180 pixels high, so a quarter fill covers rows 135 to 179: row 170 is inside and row
// 120 is not. The radial image is centred on (240, 90), and the four points below test one
// quadrant each.
TEST_F(Window, VerticalAndRadialFillsGrowFromTheBottomAndClockwiseFromTheTop) {
    LoadInline("Fills", R"({ "scene": "Fills", "objects": [
        { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "Bar", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "size": [0, 0] },
            { "type": "Image", "fillAmount": 0.25, "fillMethod": "Vertical" } ] },
          { "name": "Timer", "components": [
            { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "size": [0, 0] },
            { "type": "Image", "fillAmount": 0.25, "fillMethod": "Radial360" } ] } ] } ] })");
    if (!Open()) return;
    Ticks(1);
    const Pixels px = front->Capture();
    EXPECT_GT(px.At(80, 170).r, 200) << "the bottom quarter";
    EXPECT_LT(px.At(80, 120).r, 50);
    // A quarter turn from twelve o'clock: the upper right of the right half only.
    EXPECT_GT(px.At(280, 40).r, 200);
    EXPECT_LT(px.At(200, 40).r, 50);
    EXPECT_LT(px.At(280, 140).r, 50);
    EXPECT_LT(px.At(200, 140).r, 50);
}

// A negative scale flips the fill along with the image. The vertical quarter moves from the bottom
// to rows 0 to 44, and the horizontal one from the left edge to x 280 to 319. The points at the
// far side make sure the fill did not stay where an unmirrored image has it.
TEST_F(Window, AMirroredImageFillsFromItsMirroredEdge) {
    LoadInline("Mirrored", R"({ "scene": "Mirrored", "objects": [
        { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "UpperLid", "scale": [1, -1, 1], "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "size": [0, 0] },
            { "type": "Image", "fillAmount": 0.25, "fillMethod": "Vertical" } ] },
          { "name": "FromTheRight", "scale": [-1, 1, 1], "components": [
            { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "size": [0, 0] },
            { "type": "Image", "fillAmount": 0.25, "fillMethod": "Horizontal" } ] } ] } ] })");
    if (!Open()) return;
    Ticks(1);
    const Pixels px = front->Capture();
    EXPECT_GT(px.At(80, 10).r, 200) << "the top quarter";
    EXPECT_LT(px.At(80, 60).r, 50);
    EXPECT_LT(px.At(80, 170).r, 50);
    EXPECT_GT(px.At(310, 90).r, 200) << "the right quarter of the right half";
    EXPECT_LT(px.At(200, 90).r, 50);
}

// Opposite quarters of the window are compared, so the test depends on where the text lands and
// not on the exact shapes of the letters.
TEST_F(Window, TextIsDrawnWhereItsAlignmentPutsIt) {
    LoadInline("Words", R"({ "scene": "Words", "objects": [
        { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "Label", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
            { "type": "Text", "text": "Hello", "fontSize": 120, "color": [1, 1, 1, 1],
              "alignment": "UpperLeft" } ] } ] } ] })");
    if (!Open()) return;
    Ticks(1);
    Pixels px = front->Capture();
    EXPECT_GT(Bright(px, 0, 0, 160, 90), 50);
    EXPECT_EQ(Bright(px, 160, 90, 320, 180), 0);

    // No tick runs between this change and the capture, so Capture() has to draw the scene as it
    // stands now instead of returning the last frame.
    Obj("Canvas/Label")->GetComponent<Text>()->alignment = TextAnchor::LowerRight;
    px = front->Capture();
    EXPECT_EQ(Bright(px, 0, 0, 160, 90), 0);
    EXPECT_GT(Bright(px, 160, 90, 320, 180), 50);
}

// The girl is turned by 180 degrees to face the camera, which stands at negative z and looks
// towards positive z.
TEST_F(Window, ACharacterIsAFigurePosedByItsAnimator) {
    LoadInline("Girl", R"({ "scene": "Girl", "objects": [
        { "name": "Cam", "position": [0, 0.8, -2.4],
          "components": [ { "type": "Camera", "clearColor": [0, 0, 0, 1] } ] },
        { "name": "Girl", "rotation": [0, 180, 0], "components": [
          { "type": "SkinnedMeshRenderer", "materials": ["wt_red"] },
          { "type": "Animator", "controller": "Girl" } ] } ] })");
    if (!Open()) return;
    Ticks(1);
    const Pixels idle = front->Capture();
    int outfit = 0, skin = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Pixels::Rgba p = idle.At(x, y);
            // The outfit is nearly pure red, while skin needs green above 0.6 of red and blue
            // between 0.45 of red and green. For example, (200, 150, 110) is skin, as 150 > 120
            // and 110 lies between 90 and 150. No pixel can count as both.
            if (p.r > 60 && p.g < 20 && p.b < 20) ++outfit;
            if (p.r > 60 && p.g > p.r * 0.6 && p.b > p.r * 0.45 && p.b < p.g) ++skin;
        }
    EXPECT_GT(outfit, 200);
    EXPECT_GT(skin, 50);

    Obj("Girl")->GetComponent<Animator>()->SetBool("walk", true);
    Step(15);  // a quarter stride
    const Pixels walking = front->Capture();
    int changed = 0;
    // Camera and background stay still, so a differing pixel comes from the figure. Red alone is
    // enough, because a red limb moving over black changes that channel.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) changed += idle.At(x, y).r != walking.At(x, y).r;
    EXPECT_GT(changed, 100) << "the legs and arms swing";
}

// Clothes worn over the figure's own look: slot 1 the top, slot 2 the lower garment.
TEST_F(Window, AFigureWearsItsClothesSlotsOverItsOwnLook) {
    // A material's place in the list is its slot: red is slot 0, green slot 1 and blue slot 2.
    LoadInline("Girl", R"({ "scene": "Girl", "objects": [
        { "name": "Cam", "position": [0, 0.8, -2.4],
          "components": [ { "type": "Camera", "clearColor": [0, 0, 0, 1] } ] },
        { "name": "Girl", "rotation": [0, 180, 0], "components": [
          { "type": "SkinnedMeshRenderer", "materials": ["wt_red", "wt_green", "wt_blue"] } ] } ] })");
    if (!Open()) return;
    Ticks(1);
    const Pixels px = front->Capture();
    int red = 0, greenTop = 0, greenLow = 0, blueTop = 0, blueLow = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Pixels::Rgba p = px.At(x, y);
            const bool top = y < kHeight / 2;
            // Skin has too much green to count here, so a single hit means that slot 0 shows
            // through the clothes.
            if (p.r > 60 && p.g < 20 && p.b < 20) ++red;
            if (p.g > 60 && p.r < 20 && p.b < 20) ++(top ? greenTop : greenLow);
            if (p.b > 60 && p.r < 20 && p.g < 20) ++(top ? blueTop : blueLow);
        }
    EXPECT_EQ(red, 0) << "her own look is covered";
    EXPECT_GT(greenTop, 200);
    EXPECT_GT(blueLow, 100);
    // A ratio leaves room for a hem that crosses the middle row: with 400 green pixels above, up
    // to 99 may lie below. Swapped slots would still fail.
    EXPECT_GT(greenTop, 4 * greenLow);
    EXPECT_GT(blueLow, 4 * blueTop);
}

// The button's 400x200 canvas units are 100x50 pixels around the centre, so (160, 90) is on it and
// (10, 10) is well outside. The mid-grey image leaves room for the tint to go both lighter and
// darker than normal.
TEST_F(Window, APressAndReleaseOverAButtonClicksItThroughTheLoop) {
    LoadInline("Click", R"({ "scene": "Click", "objects": [
        { "name": "Menu", "id": "menu", "components": [ { "type": "Spy" } ] },
        { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "Play", "components": [
            { "type": "RectTransform", "size": [400, 200] },
            { "type": "Image", "color": [0.5, 0.5, 0.5, 1] },
            { "type": "Button", "onClick": [ { "target": "@menu:Spy", "op": "Ping" } ] } ] } ] } ] })");
    if (!Open()) return;
    Ticks(1);
    const int normal = front->Capture().At(160, 90).r;

    PushMouse(SDL_MOUSEMOTION, 160, 90);
    Ticks(1);
    const int hovered = front->Capture().At(160, 90).r;
    EXPECT_GT(hovered, normal + 5);

    PushMouse(SDL_MOUSEBUTTONDOWN, 160, 90);
    Ticks(1);
    EXPECT_LT(front->Capture().At(160, 90).r, normal - 5) << "pressed";
    // The press alone must not click; the click belongs to the release.
    EXPECT_THAT(Spy::Journal(), Not(Contains("Menu:Ping")));
    PushMouse(SDL_MOUSEBUTTONUP, 160, 90);
    Ticks(1);
    EXPECT_EQ(std::count(Spy::Journal().begin(), Spy::Journal().end(), "Menu:Ping"), 1);

    // Pressed on the button, let go beside it: no click.
    PushMouse(SDL_MOUSEBUTTONDOWN, 160, 90);
    // This tick lets the press take hold on the button before the pointer leaves. The move and the
    // release then arrive together in one tick and must be handled in order.
    Ticks(1);
    PushMouse(SDL_MOUSEMOTION, 10, 10);
    PushMouse(SDL_MOUSEBUTTONUP, 10, 10);
    Ticks(1);
    // The journal still holds the first click, so an unchanged count of 1 means that the second
    // press added none.
    EXPECT_EQ(std::count(Spy::Journal().begin(), Spy::Journal().end(), "Menu:Ping"), 1);
}

// The value follows from the pointer as (x - 60) / 200 * 10: x = 110 gives 2.5 and x = 210 gives
// 7.5. The tolerance of 0.1 equals two pixels.
TEST_F(Window, ASliderFollowsThePointerWhileHeld) {
    LoadInline("Volume", R"({ "scene": "Volume", "objects": [
        { "name": "Menu", "id": "menu", "components": [ { "type": "Spy" } ] },
        { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "Music", "components": [
            { "type": "RectTransform", "size": [800, 60] },
            { "type": "Slider", "minValue": 0, "maxValue": 10, "value": 5,
              "onValueChanged": [ { "target": "@menu:Spy", "op": "Ping" } ] } ] } ] } ] })");
    if (!Open()) return;
    Slider* slider = Obj("Canvas/Music")->GetComponent<Slider>();
    // 800 of 1280 is 200 px of this window, from x = 60 to 260.
    PushMouse(SDL_MOUSEBUTTONDOWN, 110, 90);
    Ticks(1);
    EXPECT_NEAR(slider->value, 2.5f, 0.1f);
    PushMouse(SDL_MOUSEMOTION, 210, 120);  // off the slider vertically: still dragged
    Ticks(1);
    EXPECT_NEAR(slider->value, 7.5f, 0.1f);
    // No motion event leads here, so the release has to apply its own position. x = 300 would give
    // 12, which is clamped to the maximum of 10.
    PushMouse(SDL_MOUSEBUTTONUP, 300, 120);
    Ticks(1);
    EXPECT_FLOAT_EQ(slider->value, 10);
    // A slider still held would drop to 0 at this point.
    PushMouse(SDL_MOUSEMOTION, 60, 90);
    Ticks(1);
    EXPECT_FLOAT_EQ(slider->value, 10) << "let go";
    // One call for each change, to 2.5, 7.5 and 10. The move after the release adds none.
    EXPECT_EQ(std::count(Spy::Journal().begin(), Spy::Journal().end(), "Menu:Ping"), 3);
}

TEST_F(Window, WindowEventsPauseReleaseAndQuit) {
    LoadInline("Empty", R"({ "scene": "Empty", "objects": [] })");
    if (!Open()) return;
    Ticks(1);
    // Ticks() also requires that the loop goes on, so while minimised Tick() returns true and yet
    // runs no game frame.
    const uint64_t frames = engine.time().frameCount;
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Ticks(3);
    EXPECT_EQ(engine.time().frameCount, frames) << "minimised, the game stands still";
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Ticks(1);
    EXPECT_EQ(engine.time().frameCount, frames + 1);

    // No key-up event is ever sent for this key, so only the loss of focus can release it.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    Ticks(1);
    EXPECT_TRUE(engine.input().GetButton("Jump"));
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Ticks(1);
    EXPECT_FALSE(engine.device().foreground());
    EXPECT_FALSE(engine.input().GetButton("Jump")) << "keys let go while away stay held otherwise";
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Ticks(1);
    EXPECT_TRUE(engine.device().foreground());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Called directly, since Ticks() would fail on the false that is expected here.
    EXPECT_FALSE(front->Tick());
    EXPECT_TRUE(front->closedByPlayer());
}

// The tick that notices the quit still counts as a frame: two before it and this one make 3.
TEST_F(Window, StopsWhenTheGameQuits) {
    LoadInline("Empty", R"({ "scene": "Empty", "objects": [] })");
    if (!Open()) return;
    Ticks(2);
    engine.device().Quit();
    EXPECT_FALSE(front->Tick());
    EXPECT_TRUE(front->quitByGame());
    EXPECT_EQ(front->framesRun(), 3);
}

// The width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& path) {
    // A PNG starts with an 8-byte signature, then the header chunk's length and type take 4 bytes
    // each. The width is therefore at byte 16 and the height at 20, and 24 bytes are enough. A
    // missing or shorter file fails the read and gives {-1, -1}, which matches no real size.
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {-1, -1};
    auto be = [&](int at) {
        // The most significant byte comes first: 0, 0, 1, 64 gives 256 + 64 = 320.
        return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
    };
    return {be(16), be(20)};
}

TEST_F(Window, AScreenshotIsTakenAfterItsGameTimeAndEndsTheRun) {
    LoadInline("Empty", R"({ "scene": "Empty", "objects": [
        { "name": "Cam", "components": [ { "type": "Camera" } ] } ] })");
    TempDir dir;
    FrontEndConfig config;
    // The test does not create the shots folder, so saving has to make it.
    config.screenshot = dir / "shots/empty.png";
    config.screenshotAfter = 0.5;
    if (!Open(config)) return;
    std::ostringstream err;
    EXPECT_EQ(front->Run(err), 0) << err.str();
    // Half a second in 30 frames is a fixed step of 1/60 s, which Open() switches on. With real
    // time the count would vary from machine to machine.
    EXPECT_EQ(front->framesRun(), 30);
    EXPECT_EQ(PngSize(dir / "shots/empty.png"), std::make_pair(kWidth, kHeight));
    EXPECT_TRUE(log.Contains("Saved a screenshot: " + (dir / "shots/empty.png")));
}

TEST_F(Window, F12SavesAScreenshotIntoTheDataFolder) {
    LoadInline("Empty", R"({ "scene": "Empty", "objects": [] })");
    TempDir dir;
    FrontEndConfig config;
    // Only the folder is set, not a screenshot path, so nothing but the key asks for a picture and
    // the run has no planned end.
    config.screenshotFolder = dir.path();
    if (!Open(config)) return;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    key.key.keysym.scancode = SDL_SCANCODE_F12;
    SDL_PushEvent(&key);
    Ticks(1);
    int pngs = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(PngSize(f.path()), std::make_pair(kWidth, kHeight)) << f.path();
        // rfind with position 0 can match only at the start of the name, so this tests for a
        // prefix.
        EXPECT_EQ(f.path().filename().string().rfind("wrenfield-", 0), 0u) << f.path();
        ++pngs;
    }
    EXPECT_EQ(pngs, 1);
    EXPECT_TRUE(front->Tick()) << "the game goes on";
}

TEST_F(Window, AScreenshotThatCannotBeWrittenFailsTheRun) {
    LoadInline("Empty", R"({ "scene": "Empty", "objects": [] })");
    FrontEndConfig config;
    // Folders cannot be created under /proc, even by root, so the write fails whichever user runs
    // the tests.
    config.screenshot = "/proc/wrenfield/no.png";
    if (!Open(config)) return;
    std::ostringstream err;
    EXPECT_EQ(front->Run(err), 1);
    EXPECT_THAT(err.str(), HasSubstr("cannot write /proc/wrenfield/no.png"));
    // With no delay set, the screenshot is tried after the first frame, and its failure ends the
    // run there with exit code 1.
    EXPECT_EQ(front->framesRun(), 1);
}

TEST(ScreenshotPath, NamesTheTimeAndNeverOverwrites) {
    TempDir dir;
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so 127 and 0 become the 2027 and 01 in the name.
    // Minutes and seconds stay zero from the initialiser.
    when.tm_year = 127, when.tm_mon = 0, when.tm_mday = 1, when.tm_hour = 9;
    const std::string first = ScreenshotPath(dir.path(), when);
    EXPECT_EQ(first, dir / "wrenfield-20270101-090000.png");
    // The name has to be taken on disk before the second call, which then adds -2 for the same
    // time.
    dir.Write("wrenfield-20270101-090000.png", "taken");
    EXPECT_EQ(ScreenshotPath(dir.path(), when), dir / "wrenfield-20270101-090000-2.png");
}

}  // namespace
}  // namespace wf::test
