// Draws the screen-space canvases over the 3D view, in the order clicks see them: by sorting
// order, then hierarchy order, then each canvas's objects depth-first. Only active objects and
// enabled components are drawn; canvas groups' alphas multiply down the hierarchy.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/AdOverlay.h"
#include "app/CanvasView.h"
#include "app/TextRenderer.h"
#include "engine/Math.h"

namespace wf {

class Button;
class Canvas;
class Engine;
class GameObject;
class Image;
class Scrollbar;
class Slider;
class Text;
struct Texture;

// Where the pointer is, for the buttons' hover and pressed tints.
struct UiPointer {
    const Button* hovered = nullptr;
    const Button* pressed = nullptr;
};

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(std::string* error);  // needs the GL context current
    void DrawCanvases(Engine& engine, int width, int height, const UiPointer& pointer);
    // Over each shown minimap's camera picture: its frame, the markers (those off the map on
    // its edge) and the followed object in the middle. Drawn before the canvases, so popups
    // cover it.
    void DrawMinimaps(Engine& engine, int width, int height);
    // Boxes over everything else (the adverts), in reference-canvas pixels.
    void DrawOverlay(const std::vector<OverlayBox>& boxes, int width, int height);

    // The colour a button's own image is drawn with: lighter under the pointer, darker while
    // pressed, dimmed and half transparent when it cannot be pressed.
    static vec4 Tint(vec4 color, const Button& button, const UiPointer& pointer);

private:
    struct Shape {
        vec2 min, max;  // window pixels
        vec4 color;
        int shape = 0;  // 0 rect, 1 round, 2 circle, 3 arrow, 4 star, 5 heart
        float radius = 0;
        int fillMethod = 0;
        float fill = 1;
        const Texture* texture = nullptr;
        vec2 flip{1.0f};
    };
    void DrawTree(GameObject& object, const Canvas& canvas);
    void DrawImage(const Image& image, float alpha);
    void DrawText(const Text& text, float alpha);
    void DrawSlider(const Slider& slider, float alpha);
    void DrawScrollbar(const Scrollbar& scrollbar, float alpha);
    void DrawLabel(const std::string& label, vec2 min, vec2 max, vec4 background);
    void DrawShape(const Shape& shape);
    // The object's rect in window pixels.
    void WindowRect(const GameObject& object, vec2* min, vec2* max) const;

    // A program per shape, fill method and pattern, built when first drawn.
    struct Program {
        unsigned id = 0;
        int uRect = -1, uScreen = -1, uColor = -1, uRadius = -1, uFill = -1, uTexColor = -1,
            uColor2 = -1, uScale = -1, uFlip = -1;
    };
    const Program* Variant(int shape, int fill, int pattern, std::string* error);

    std::map<int, Program> programs_;
    unsigned vao_ = 0;
    TextRenderer text_;
    CanvasView view_;
    const Canvas* canvas_ = nullptr;
    vec2 screen_{1.0f};
    UiPointer pointer_;
};

}  // namespace wf
