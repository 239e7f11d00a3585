/*
 * Draws the game's canvases and the overlay boxes. DrawCanvases sorts the active canvases and
 * walks each tree, turning images, sliders and scrollbars into Shapes and texts into layouts for
 * text_. A Shape is one quad whose outline, fill and pattern are worked out in the fragment
 * shader; DrawShape gets the matching program from Variant, which builds it on first use. screen_,
 * view_, pointer_ and canvas_ hold the state of the current pass, and the drawing helpers rely on
 * them being set. Init must come first, with the GL context current.
 */
#include "app/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Gl.h"
#include "app/PatternGlsl.h"
#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace wf {
namespace {

// The six vertex numbers give the corners (0,0), (1,0), (1,1) and (0,0), (1,1), (0,1), two
// triangles that need no vertex buffer. Variant puts the text of ShaderHeader in front.
constexpr const char* kVertex = R"(
uniform vec4 uRect;  // min and max, window pixels
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 || gl_VertexID == 2 || gl_VertexID == 4 ? 1.0 : 0.0,
                       gl_VertexID == 2 || gl_VertexID == 4 || gl_VertexID == 5 ? 1.0 : 0.0);
    vUv = corner;
    vec2 p = mix(uRect.xy, uRect.zw, corner);
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Goes ahead of kPatternGlsl and kFragmentMain in the joined source, so the uniforms and kPi are
// declared before code that uses them.
constexpr const char* kFragmentHead = R"(
in vec2 vUv;
uniform vec4 uRect;
uniform vec4 uColor;
uniform float uRadius;
uniform float uFill;
uniform vec4 uTexColor;
uniform vec4 uColor2;
uniform float uScale;
uniform vec2 uFlip;
out vec4 fragColor;
const float kPi = 3.14159265;
)";

// Signed distances (negative inside) of the sprite shapes, in a unit square [-1, 1].
constexpr const char* kFragmentMain = R"(
float RoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Box(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 q0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 q1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 q2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float Arrow(vec2 p) {  // pointing right
    return min(Box(p - vec2(-0.35, 0.0), vec2(0.5, 0.22)),
               Triangle(p, vec2(0.05, 0.8), vec2(0.95, 0.0), vec2(0.05, -0.8)));
}
float Star(vec2 p) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.y += 0.08;
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= 0.98;
    vec2 ba = 0.42 * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, 0.98);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float Heart(vec2 q) {
    vec2 p = vec2(q.x, q.y + 1.0) * 0.6;
    p.x = abs(p.x);
    float d;
    if (p.y + p.x > 1.0) {
        d = length(p - vec2(0.25, 0.75)) - sqrt(2.0) / 4.0;
    } else {
        vec2 a = p - vec2(0.0, 1.0), b = p - 0.5 * max(p.x + p.y, 0.0);
        d = sqrt(min(dot(a, a), dot(b, b))) * sign(p.x - p.y);
    }
    return d / 0.6;
}
// SHAPE, FILL (-1 none, else the fill method) and PATTERN pick the variant.
void main() {
    vec2 size = uRect.zw - uRect.xy;
    vec2 halfSize = size * 0.5;
    vec2 p = (vUv - 0.5) * size;
    // A mirrored image fills from its mirrored edge: an upper eyelid flipped in y closes downwards.
    vec2 fillUv = vec2(uFlip.x < 0.0 ? 1.0 - vUv.x : vUv.x, uFlip.y < 0.0 ? 1.0 - vUv.y : vUv.y);
#if FILL == 0
    if (fillUv.x > uFill) discard;
#elif FILL == 1
    if (fillUv.y > uFill) discard;
#elif FILL == 2
    float a = atan(p.x, p.y);  // clockwise from the top
    if (a < 0.0) a += 2.0 * kPi;
    if (a > uFill * 2.0 * kPi) discard;
#endif
    float m = max(min(halfSize.x, halfSize.y), 1e-3);
    float coverage = 1.0;
#if SHAPE != 0
    vec2 q = p / m * uFlip;
    float d;  // pixels, negative inside
#if SHAPE == 1
    d = RoundBox(p, halfSize, uRadius);
#elif SHAPE == 2
    d = (length(p / max(halfSize, vec2(1e-3))) - 1.0) * m;
#elif SHAPE == 3
    d = Arrow(q) * m;
#elif SHAPE == 4
    d = Star(q) * m;
#else
    d = Heart(q) * m;
#endif
    coverage = clamp(0.5 - d, 0.0, 1.0);
#endif
    vec4 c = uColor * Pattern(uTexColor, uColor2, uScale, vUv * size / (2.0 * m), vUv);
    fragColor = vec4(c.rgb, c.a * coverage);
}
)";

// The numbers must match the SHAPE branches in kFragmentMain. An unknown name gives 0, the plain
// rectangle, which has no distance test and so no softened edge.
int ShapeCode(const std::string& shape) {
    if (shape == "round") return 1;
    if (shape == "circle") return 2;
    if (shape == "arrow") return 3;
    if (shape == "star") return 4;
    if (shape == "heart") return 5;
    return 0;
}

vec4 ToVec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// A sprite's own label gives way to a caption the widget carries (a Text on it or below it).
bool HasCaption(const GameObject& o) {
    for (const Text* t : o.GetComponentsInChildren<Text>())
        if (t->enabled() && !t->text.empty()) return true;
    return false;
}

// Multiplies the signs of the scales up to the root, so two mirrorings cancel: -1 on the parent
// and -2 on the child give +1. A scale of zero counts as positive.
vec2 FlipOf(const GameObject& o) {
    vec2 sign(1.0f);
    for (const GameObject* at = &o; at; at = at->parent()) {
        const vec3& s = at->transform().localScale;
        sign *= vec2(s.x < 0 ? -1.0f : 1.0f, s.y < 0 ? -1.0f : 1.0f);
    }
    return sign;
}

}  // namespace

// Programs that failed to build have id 0 and are passed over. The GL context must still be
// current.
UiRenderer::~UiRenderer() {
    for (auto& [key, p] : programs_)
        if (p.id) glDeleteProgram(p.id);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init(std::string* error) {
    glGenVertexArrays(1, &vao_);  // the quad comes from gl_VertexID, but core GL wants a VAO
    // The plain rectangle, built now so that a broken shader shows at start.
    if (!Variant(0, -1, 0, error)) return false;
    return text_.Init(error);
}

// Returns the program for one combination of shape, fill method (-1 for none) and pattern, or null
// if it does not build.
const UiRenderer::Program* UiRenderer::Variant(int shape, int fill, int pattern,
                                               std::string* error) {
    // Fill is shifted by one so that -1 becomes 0. Shape 1, fill 0 and pattern 2 give 1 + 8 * (1 +
    // 16) = 137. Keys stay distinct while shape and fill + 1 are both below 8.
    const int key = shape + 8 * ((fill + 1) + 8 * pattern);
    if (auto it = programs_.find(key); it != programs_.end())
        return it->second.id ? &it->second : nullptr;
    // The entry is made before the build, so a failure is remembered with id 0: later calls return
    // null without compiling or logging again.
    Program& p = programs_[key];
    const std::string vertex = ShaderHeader({}) + kVertex;
    const std::string fragment =
        ShaderHeader({{"SHAPE", shape}, {"FILL", fill}, {"PATTERN", pattern}}) + kFragmentHead +
        kPatternGlsl + kFragmentMain;
    std::string why;
    p.id = gl::BuildProgram(vertex.c_str(), fragment.c_str(), &why);
    if (!p.id) {
        if (error) *error = why;
        Log::Error("UI shader: " + why);
        return nullptr;
    }
    // A uniform that a variant does not use gets location -1, which the glUniform calls ignore.
    // That lets DrawShape set them without asking which variant it has.
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.uRect = at("uRect");
    p.uScreen = at("uScreen");
    p.uColor = at("uColor");
    p.uRadius = at("uRadius");
    p.uFill = at("uFill");
    p.uTexColor = at("uTexColor");
    p.uColor2 = at("uColor2");
    p.uScale = at("uScale");
    p.uFlip = at("uFlip");
    return &p;
}

vec4 UiRenderer::Tint(vec4 color, const Button& button, const UiPointer& pointer) {
    if (!EventSystem::CanClick(button)) return {vec3(color) * 0.78f, color.a * 0.5f};
    if (pointer.pressed == &button) return {vec3(color) * 0.78f, color.a};
    if (pointer.hovered == &button) return {glm::mix(vec3(color), vec3(1.0f), 0.12f), color.a};
    return color;
}

void UiRenderer::DrawCanvases(Engine& engine, int width, int height, const UiPointer& pointer) {
    struct Entry {
        Canvas* canvas;
        size_t order;
    };
    std::vector<Entry> canvases;
    size_t order = 0;
    engine.Walk([&](GameObject& o) {
        ++order;
        if (!o.activeInHierarchy()) return true;
        if (Canvas* c = o.GetComponent<Canvas>(); c && c->enabled()) canvases.push_back({c, order});
        return true;
    });
    if (canvases.empty() || width <= 0 || height <= 0) return;
    // Higher sortingOrder is drawn later and lies on top. The sort is stable, so canvases with
    // equal values keep the order in which the walk met them.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });

    // Set before the first DrawTree, since the helpers convert and tint with these members.
    screen_ = vec2(static_cast<float>(width), static_cast<float>(height));
    view_ = CanvasView::Fit(screen_);
    pointer_ = pointer;
    glViewport(0, 0, width, height);
    // What covers what is decided by drawing order alone, so depth must not interfere.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of ONE so that the framebuffer's alpha builds up properly:
    // 0.5 over an opaque 1 stays 1, where SRC_ALPHA would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Entry& e : canvases) {
        // WindowRect and DrawText convert through canvas_, so it has to follow the canvas being
        // drawn.
        canvas_ = e.canvas;
        DrawTree(e.canvas->gameObject(), *e.canvas);
    }
    // Blending is switched off again, but the depth and scissor tests stay disabled; later code
    // that wants them must enable them.
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Draws an object's own components first and then its children in order, so children lie over
// their parent. An inactive or dying object takes its whole subtree with it.
void UiRenderer::DrawTree(GameObject& object, const Canvas& canvas) {
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    // A canvas below this one draws in its own turn.
    if (const Canvas* own = object.GetComponent<Canvas>(); own && own != &canvas) return;
    // Asked afresh for every object instead of being passed down. An invisible object skips its
    // own components, yet its children are still visited with their own alpha.
    const float alpha = CanvasGroup::AlphaOf(object);
    if (alpha > 0.001f) {
        for (const auto& c : object.components()) {
            if (c->destroyPending() || !c->enabledSelf()) continue;
            if (const auto* image = dynamic_cast<const Image*>(c.get())) {
                DrawImage(*image, alpha);
            } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
                DrawText(*text, alpha);
            } else if (const auto* slider = dynamic_cast<const Slider*>(c.get())) {
                DrawSlider(*slider, alpha);
            } else if (const auto* bar = dynamic_cast<const Scrollbar*>(c.get())) {
                DrawScrollbar(*bar, alpha);
            }
        }
    }
    for (GameObject* child : object.children()) DrawTree(*child, canvas);
}

// Goes from canvas pixels to reference pixels to window pixels, so both canvas_ and view_ must be
// set.
void UiRenderer::WindowRect(const GameObject& object, vec2* min, vec2* max) const {
    const Rect r = RectTransform::CanvasRectOf(object);
    *min = view_.ToWindow(CanvasView::CanvasToReference(*canvas_, r.min));
    *max = view_.ToWindow(CanvasView::CanvasToReference(*canvas_, r.max));
}

// The colour is the image's times the sprite's times the inherited alpha, then tinted if the
// object is also an enabled button.
void UiRenderer::DrawImage(const Image& image, float alpha) {
    const GameObject& o = image.gameObject();
    const Sprite* sprite = image.sprite;
    vec4 color = ToVec(image.color);
    if (sprite) color *= ToVec(sprite->color);
    color.a *= alpha;
    if (const Button* button = o.GetComponent<Button>(); button && button->enabled())
        color = Tint(color, *button, pointer_);
    // Tested after the tint, which can halve the alpha.
    if (color.a <= 0.001f) return;
    Shape s;
    WindowRect(o, &s.min, &s.max);
    // Less than half a pixel across in either direction is not worth a draw call.
    if (s.max.x - s.min.x < 0.5f || s.max.y - s.min.y < 0.5f) return;
    s.color = color;
    if (sprite) {
        s.shape = ShapeCode(sprite->shape);
        s.texture = sprite->texture;
    }
    // Corners are 16 units at the view's scale, but at most half the shorter side: a 20 by 60
    // pixel image gets 10.
    s.radius = std::min(std::min(s.max.x - s.min.x, s.max.y - s.min.y) * 0.5f, 16.0f * view_.scale);
    // The enum's values are used directly as the shader's FILL numbers: 0 fills across, 1 upwards,
    // 2 clockwise from the top.
    s.fillMethod = static_cast<int>(image.fillMethod);
    s.fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    s.flip = FlipOf(o);
    // Drawn before the label, which has to lie on top. The label gets the tinted colour, so it
    // fades along with the sprite.
    DrawShape(s);
    if (sprite && !sprite->label.empty() && !HasCaption(o))
        DrawLabel(sprite->label, s.min, s.max, color);
}

// The boxes are in reference pixels and go straight through view_. canvas_ is not set here, so
// helpers that need it, such as WindowRect, cannot be used in this pass. Later boxes cover earlier
// ones.
void UiRenderer::DrawOverlay(const std::vector<OverlayBox>& boxes, int width, int height) {
    if (boxes.empty() || width <= 0 || height <= 0) return;
    screen_ = vec2(static_cast<float>(width), static_cast<float>(height));
    view_ = CanvasView::Fit(screen_);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const OverlayBox& box : boxes) {
        const vec2 min = view_.ToWindow(box.rect.min), max = view_.ToWindow(box.rect.max);
        // A box with a clear colour still shows its text.
        if (box.color.a > 0) {
            Shape shape;
            shape.min = min;
            shape.max = max;
            shape.color = box.color;
            // Square corners use the plain rectangle, rounded ones the distance shader.
            shape.shape = box.radius > 0 ? 1 : 0;
            shape.radius = box.radius * view_.scale;
            DrawShape(shape);
        }
        if (box.text.empty() || box.textSize <= 0) continue;
        const float px = box.textSize * view_.scale;
        const int atlasPx = AtlasPixelSize(px);
        // Text that would come out below 4 px is left out; the empty name asks for the default
        // font.
        const FontAtlas* font = atlasPx >= 4 ? text_.Atlas("", atlasPx) : nullptr;
        if (!font) continue;
        // The scale makes up the difference between the wanted size and the shared atlas size: 30
        // px text uses the 31 px atlas at 30/31.
        const TextLayout layout = LayoutText(*font, box.text, Rect{min, max},
                                             TextAnchor::MiddleCenter, false, px / atlasPx);
        text_.Draw(*font, layout, box.textColor, screen_);
    }
    glDisable(GL_BLEND);
}

// Centres one unwrapped line on the sprite. The background colour decides between dark and white
// lettering and lends its alpha.
void UiRenderer::DrawLabel(const std::string& label, vec2 min, vec2 max, vec4 background) {
    const vec2 size = max - min;
    // Dark on a light sprite, white on a dark one.
    const float light = 0.299f * background.r + 0.587f * background.g + 0.114f * background.b;
    const vec4 color =
        light > 0.62f ? vec4(0.16f, 0.13f, 0.22f, background.a) : vec4(1, 1, 1, background.a);
    // Starts at half the sprite's height, capped at 48 units of the view's scale.
    float px = std::min(size.y * 0.5f, 48.0f * view_.scale);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int atlasPx = AtlasPixelSize(px);
        const FontAtlas* font = atlasPx >= 4 ? text_.Atlas("", atlasPx) : nullptr;
        if (!font) return;
        const TextLayout layout =
            LayoutText(*font, label, Rect{min, max}, TextAnchor::MiddleCenter, false, px / atlasPx);
        // Shrunk once to fit across, like an icon's word should.
        if (attempt == 0 && layout.size.x > size.x * 0.86f) {
            // Width grows in step with size, so one correction is enough: a label 200 wide on a
            // sprite 100 wide is cut to 86/200 of its size. The second attempt may pick another
            // atlas, and is drawn without a further check.
            px *= size.x * 0.86f / layout.size.x;
            continue;
        }
        text_.Draw(*font, layout, color, screen_);
        return;
    }
}

// Draws a Text wrapped to its own rectangle, at a size that follows the canvas, the view and the
// widget's scale.
void UiRenderer::DrawText(const Text& text, float alpha) {
    if (text.text.empty() || text.fontSize <= 0) return;
    vec4 color = ToVec(text.color);
    color.a *= alpha;
    if (color.a <= 0.001f) return;
    const GameObject& o = text.gameObject();
    vec2 min, max;
    WindowRect(o, &min, &max);
    // Font size is in canvas pixels, like the layout, and grows with the widget's scale.
    const vec2 laid = RectTransform::LayoutRectOf(o).size();
    const vec2 drawn = RectTransform::CanvasRectOf(o).size();
    // Compares the height on the canvas with the height as laid out: 60 against 40 makes the
    // letters 1.5 times larger. A flat rectangle falls back to its width, and one without any size
    // to 1.
    const float grow = laid.y > 0 ? drawn.y / laid.y : laid.x > 0 ? drawn.x / laid.x : 1;
    // A widget scaled to nothing has no text to draw; the negated test catches NaN too.
    if (!(grow > 0)) return;
    // Window pixels per canvas pixel along each axis. The smaller one is used below, so the text
    // does not outgrow the tighter direction.
    const vec2 perCanvasPixel = CanvasView::CanvasToReference(*canvas_, vec2(1.0f)) * view_.scale;
    const float px =
        static_cast<float>(text.fontSize) * std::min(perCanvasPixel.x, perCanvasPixel.y) * grow;
    const int atlasPx = AtlasPixelSize(px);
    if (atlasPx < 2) return;
    // A text without a font asset passes an empty name, which Atlas takes as the default font.
    const FontAtlas* font = text_.Atlas(text.font ? text.font->file : std::string(), atlasPx);
    if (!font) return;
    const TextLayout layout =
        LayoutText(*font, text.text, Rect{min, max}, text.alignment, true, px / atlasPx);
    text_.Draw(*font, layout, color, screen_);
}

// Draws track, filled part and knob in that order, each over the one before. The longer side sets
// the direction, and a square counts as horizontal.
void UiRenderer::DrawSlider(const Slider& slider, float alpha) {
    vec2 min, max;
    WindowRect(slider.gameObject(), &min, &max);
    const vec2 size = max - min;
    if (size.x < 1 || size.y < 1) return;
    const bool across = size.x >= size.y;
    const float t = slider.normalizedValue();
    const float fade = alpha * (slider.interactable ? 1.0f : 0.5f);
    // The track takes 35% of the short side but at least 3 pixels: a slider 20 high gets a track 7
    // thick.
    const float thick = std::max(across ? size.y * 0.35f : size.x * 0.35f, 3.0f);
    Shape track;
    track.shape = 1;
    track.radius = thick * 0.5f;
    if (across) {
        const float cy = (min.y + max.y) * 0.5f;
        track.min = {min.x, cy - thick * 0.5f};
        track.max = {max.x, cy + thick * 0.5f};
    } else {
        const float cx = (min.x + max.x) * 0.5f;
        track.min = {cx - thick * 0.5f, min.y};
        track.max = {cx + thick * 0.5f, max.y};
    }
    track.color = {0.12f, 0.11f, 0.16f, 0.55f * fade};
    DrawShape(track);
    // Keeps the track's full rectangle and lets the shader cut it at t, so the rounded ends
    // coincide with the track's.
    Shape fill = track;
    fill.color = {0.36f, 0.72f, 0.45f, fade};
    // Method 0 grows from the left edge and 1 from the bottom, the same way as the knob moves.
    fill.fillMethod = across ? 0 : 1;
    fill.fill = t;
    if (t > 0) DrawShape(fill);
    const float knob = std::min(across ? size.y : size.x, 40.0f * view_.scale);
    // The knob's centre runs from edge to edge, so at either end half of it reaches past the
    // track.
    const vec2 at = across ? vec2(min.x + t * size.x, (min.y + max.y) * 0.5f)
                           : vec2((min.x + max.x) * 0.5f, min.y + t * size.y);
    Shape handle;
    handle.shape = 2;
    handle.min = at - knob * 0.5f;
    handle.max = at + knob * 0.5f;
    handle.color = {0.97f, 0.97f, 0.98f, fade};
    DrawShape(handle);
}

// Draws the track and a handle whose length shows the visible share and whose place shows the
// value.
void UiRenderer::DrawScrollbar(const Scrollbar& bar, float alpha) {
    vec2 min, max;
    WindowRect(bar.gameObject(), &min, &max);
    const vec2 size = max - min;
    if (size.x < 1 || size.y < 1) return;
    const bool upright = size.y > size.x;
    const float fade = alpha * (bar.interactable ? 1.0f : 0.5f);
    Shape track;
    track.shape = 1;
    track.min = min;
    track.max = max;
    track.radius = std::min(size.x, size.y) * 0.5f;
    track.color = {0.1f, 0.1f, 0.12f, 0.35f * fade};
    DrawShape(track);
    const float length = upright ? size.y : size.x;
    // The handle keeps at least 5% of the bar so that it stays visible. On a bar 200 long, size
    // 0.25 gives a handle of 50 and value 0.5 puts its start at 0.5 * 150 = 75, so it covers 75 to
    // 125. At value 1 it ends flush with the bar.
    const float handleLength = std::clamp(bar.size, 0.05f, 1.0f) * length;
    const float start = std::clamp(bar.value, 0.0f, 1.0f) * (length - handleLength);
    // Copies the shape, the radius and the extent across; only the long axis is changed below. An
    // upright bar counts from the bottom, as y points up.
    Shape handle = track;
    if (upright) {
        handle.min.y = min.y + start;
        handle.max.y = handle.min.y + handleLength;
    } else {
        handle.min.x = min.x + start;
        handle.max.x = handle.min.x + handleLength;
    }
    handle.color = {0.95f, 0.95f, 0.97f, 0.85f * fade};
    DrawShape(handle);
}

// Draws one Shape with the state of the current pass; the caller has already set up the viewport
// and blending.
void UiRenderer::DrawShape(const Shape& s) {
    // A full shape takes the variant without a fill test, whatever its fill method.
    const int fill = s.fill < 1 ? s.fillMethod : -1;
    if (fill >= 0 && s.fill <= 0) return;
    const Texture* t = s.texture;
    // Without a texture the pattern code is 0. A variant that failed to build was logged by
    // Variant, and its shapes are left out.
    const Program* p = Variant(s.shape, fill, t ? PatternCode(t->pattern) : 0, nullptr);
    if (!p) return;
    glUseProgram(p->id);
    glBindVertexArray(vao_);
    glUniform4f(p->uRect, s.min.x, s.min.y, s.max.x, s.max.y);
    glUniform2f(p->uScreen, screen_.x, screen_.y);
    glUniform4f(p->uColor, s.color.r, s.color.g, s.color.b, s.color.a);
    glUniform1f(p->uRadius, s.radius);
    glUniform1f(p->uFill, s.fill);
    glUniform2f(p->uFlip, s.flip.x, s.flip.y);
    if (t) {
        glUniform4f(p->uTexColor, t->color.r, t->color.g, t->color.b, t->color.a);
        glUniform4f(p->uColor2, t->color2.r, t->color2.g, t->color2.b, t->color2.a);
        // A scale of zero or less is replaced by 1.
        glUniform1f(p->uScale, t->scale > 0 ? t->scale : 1);
    } else {
        glUniform4f(p->uTexColor, 1, 1, 1, 1);
    }
    // Six vertices with no buffer behind them; kVertex makes the corners from their numbers.
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

}  // namespace wf
