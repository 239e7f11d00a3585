// Text on the screen with stb_truetype: a font file baked into a glyph atlas per pixel size,
// laid out in a box (word wrap, alignment) and drawn as textured quads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace wf {

// Where a font asset's file is: an absolute path as it stands, else a file of that name in the
// system's font folders. Empty when it is nowhere.
std::string ResolveFontFile(const std::string& file);
inline constexpr const char* kDefaultFontFile = "DejaVuSans.ttf";

struct GlyphQuad {
    vec2 min, max;      // pixels, y up
    vec2 uvMin, uvMax;  // in the atlas
};

// One font file baked at one pixel size (the em), on the CPU.
class FontAtlas {
public:
    // Null with *error when the file cannot be read or is not a TrueType font.
    static std::unique_ptr<FontAtlas> Bake(const std::string& path, int pixelSize,
                                           std::string* error);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }  // one byte per texel
    int pixelSize() const { return pixelSize_; }
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    float Advance(char32_t c) const;
    // The glyph's quad with its pen at (x, baseline); advances x.
    GlyphQuad Place(char32_t c, float* x, float baseline) const;

private:
    struct Packed;
    FontAtlas() = default;
    int Index(char32_t c) const;

    int width_ = 0, height_ = 0, pixelSize_ = 0;
    std::vector<uint8_t> pixels_;
    float ascent_ = 0, lineHeight_ = 0;
    std::unique_ptr<Packed> packed_;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    vec2 size{0.0f};  // of the laid-out block
    int lines = 0;
};

// Lays out UTF-8 text in `box` (pixels, y up): lines break at '\n' and, when `wrap`, between
// words that would pass the box's width; the block is aligned as `alignment` says and may
// overflow the box. `scale` draws the atlas's glyphs that much larger.
TextLayout LayoutText(const FontAtlas& font, std::string_view utf8, const Rect& box,
                      TextAnchor alignment, bool wrap = true, float scale = 1);

// The atlas size to draw `pixels`-high text with: sizes are shared in steps of about a tenth,
// so that texts of nearby sizes and a text growing in a tween do not each bake an atlas.
int AtlasPixelSize(float pixels);

class TextRenderer {
public:
    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool Init(std::string* error);  // needs the GL context current
    // The atlas for a font file (empty: the default font) at a pixel size, baked on first use;
    // null when neither that file nor the default font can be read (logged once).
    const FontAtlas* Atlas(const std::string& file, int pixelSize);
    // Draws in window pixels (y up) on a framebuffer of `screen` pixels, with blending on.
    void Draw(const FontAtlas& atlas, const TextLayout& layout, const vec4& color, vec2 screen);

private:
    struct Entry {
        std::unique_ptr<FontAtlas> atlas;
        unsigned texture = 0;
        uint64_t lastUse = 0;
    };
    Entry* Find(const std::string& path, int pixelSize);

    unsigned program_ = 0, vao_ = 0, vbo_ = 0;
    int uScreen_ = -1, uColor_ = -1, uAtlas_ = -1;
    std::map<std::pair<std::string, int>, Entry> atlases_;
    std::map<std::string, std::string> resolved_;  // asset file -> path ("" when unreadable)
    uint64_t uses_ = 0;
    std::vector<float> vertices_;
};

}  // namespace wf
