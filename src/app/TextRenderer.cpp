/*
 * Turns UTF-8 strings into textured quads on the screen. Bake packs the glyphs of a fixed set of
 * character ranges into a one-channel bitmap, LayoutText measures and places text with that
 * atlas's metrics, and Draw sends the resulting quads to GL. TextRenderer keeps a bounded cache of
 * atlases with their textures, filled on demand by Atlas. Init has to succeed before Draw, and
 * baking through Atlas needs the GL context too, since it uploads a texture. Draw finds the
 * texture by the atlas's address, so the atlas passed in must still be in the cache.
 */
#include "app/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "app/Gl.h"
#include "engine/Log.h"

namespace wf {
namespace {

// The characters baked: ASCII, Latin-1, typographic punctuation, the euro and a few symbols.
struct Range {
    char32_t first;
    int count;
};
// Bake and Index both walk this table in order, so a glyph's slot is the counts of the earlier
// ranges plus its offset in its own: U+00A1 is 95 + 1 = 96. The counts add up to 225 glyphs per
// atlas.
constexpr Range kRanges[] = {{32, 95},    {160, 96},   {0x2010, 24}, {0x20AC, 1},
                             {0x2190, 4}, {0x2605, 1}, {0x2665, 1},  {0x2713, 3}};
// Counts cache entries, failed bakes included; Find evicts before it would go over.
constexpr size_t kAtlasCacheSize = 24;

// Tried in this order, first hit wins. Each ends in a slash because the file name is appended as
// it is.
const char* const kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu/",
    "/usr/share/fonts/truetype/",
    "/usr/share/fonts/",
    "/usr/local/share/fonts/",
};

// An empty file counts as a failure, like one that cannot be opened.
bool ReadFile(const std::string& path, std::vector<unsigned char>* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes->empty();
}

// UTF-8 to code points; a malformed sequence reads as U+FFFD and decoding goes on after it.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t c = b;
        // The high bits of the lead byte give the number of bytes to follow, and its low bits
        // start the code point. E2 82 AC: extra is 2 and c starts at 0x02, becomes 0x82 after the
        // second byte and 0x20AC, the euro, after the third.
        if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07;
        } else if (b >= 0x80) {
            // A continuation byte with no lead before it, or a byte from 0xF8 up, cannot start a
            // sequence.
            extra = -1;
        }
        // Checked before the loop so that a sequence cut off by the end of the string is not read
        // past it.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : 0xFFFD);
        // A bad sequence is skipped by one byte, not by its claimed length, so a good character
        // right behind a broken lead survives. A lone E2 82 at the end therefore gives two U+FFFD.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

// Font files store numbers with the high byte first. The caller makes sure that at + 3 is inside
// the buffer.
uint32_t Be32(const std::vector<unsigned char>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// stb_truetype trusts its input: a file that is not a font, or one cut short, would be read
// past its end. A single font with its whole table directory inside the file is let through.
bool LooksLikeTrueType(const std::vector<unsigned char>& b) {
    // The header takes 12 bytes; the table directory follows with 16 bytes per entry.
    if (b.size() < 12) return false;
    const uint32_t tag = Be32(b, 0);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */)
        return false;
    const size_t tables = static_cast<size_t>(b[4]) << 8 | b[5];
    if (tables == 0 || b.size() < 12 + 16 * tables) return false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t entry = 12 + 16 * i;
        // An entry is tag, checksum, offset and length, four bytes each, hence + 8 and + 12. The
        // sum is taken in 64 bits because two 32-bit values could wrap: 0xFFFFFFFF + 2 would come
        // out as 1 and pass the check.
        const uint64_t offset = Be32(b, entry + 8), length = Be32(b, entry + 12);
        if (offset + length > b.size()) return false;
    }
    return true;
}

}  // namespace

std::string ResolveFontFile(const std::string& file) {
    if (file.empty()) return {};
    // Passing an error code makes a missing or unreadable path answer false instead of throwing.
    std::error_code ec;
    if (file.front() == '/') return std::filesystem::is_regular_file(file, ec) ? file : "";
    for (const char* folder : kFontFolders) {
        const std::string path = folder + file;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

// ---- FontAtlas ----------------------------------------------------------------------------

struct FontAtlas::Packed {
    std::vector<stbtt_packedchar> chars;  // every range's, one after the other
};

// Defined here because deleting the unique_ptr<Packed> needs the complete type, which the header
// only declares.
FontAtlas::~FontAtlas() = default;

// Reads and checks the file, takes the vertical metrics, then tries square bitmaps of doubling
// side until every glyph fits. The font bytes are local: once the glyphs are rendered the atlas no
// longer needs them.
std::unique_ptr<FontAtlas> FontAtlas::Bake(const std::string& path, int pixelSize,
                                           std::string* error) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(path, &bytes)) {
        *error = "cannot read the font " + path;
        return nullptr;
    }
    stbtt_fontinfo info;
    // The order matters: the directory check runs first, and stb sees the bytes only if it passes.
    if (!LooksLikeTrueType(bytes) || !stbtt_InitFont(&info, bytes.data(), 0)) {
        *error = path + " is not a TrueType font";
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->pixelSize_ = pixelSize;
    // Scales by the em, as STBTT_POINT_SIZE asks of the packer below, so the metrics and the
    // packed glyphs agree.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas->ascent_ = static_cast<float>(ascent) * scale;
    // The descent is negative for a font that reaches below the baseline, so subtracting it adds
    // to the height.
    atlas->lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;

    int glyphs = 0;
    for (const Range& r : kRanges) glyphs += r.count;
    atlas->packed_ = std::make_unique<Packed>();
    atlas->packed_->chars.resize(static_cast<size_t>(glyphs));
    // Small text is oversampled across, for even spacing.
    const int oversample = pixelSize < 36 ? 2 : 1;
    // An estimate of the texels one glyph takes, used to choose the first side to try. At 20 px it
    // is 27 * 27 * 2 = 1458; times 225 glyphs and 0.75 that is about 246,000, so the side goes
    // from 128 to 512, whose square is 262,144.
    const double cell = (pixelSize * 1.25 + 2) * (pixelSize * 1.25 + 2) * oversample;
    int side = 128;
    while (static_cast<double>(side) * side < cell * glyphs * 0.75 && side < 4096) side *= 2;
    // The estimate may be too low, so a failed packing is repeated from a blank bitmap of twice
    // the side, up to 4096.
    for (; side <= 4096; side *= 2) {
        atlas->width_ = atlas->height_ = side;
        // The packer is handed this buffer's address next, so it must be sized first and left
        // alone until PackEnd.
        atlas->pixels_.assign(static_cast<size_t>(side) * side, 0);
        stbtt_pack_context pack;
        // One texel of padding keeps linear filtering from picking up a neighbouring glyph.
        if (!stbtt_PackBegin(&pack, atlas->pixels_.data(), side, side, 0, 1, nullptr)) break;
        stbtt_PackSetOversampling(&pack, oversample, 1);
        std::vector<stbtt_pack_range> ranges;
        size_t at = 0;
        for (const Range& r : kRanges) {
            stbtt_pack_range range{};
            range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
            range.first_unicode_codepoint_in_range = static_cast<int>(r.first);
            range.num_chars = r.count;
            // Each range writes to its own slice of chars. The vector already has its full size,
            // so these pointers stay valid.
            range.chardata_for_range = atlas->packed_->chars.data() + at;
            at += static_cast<size_t>(r.count);
            ranges.push_back(range);
        }
        // Returns zero when a glyph found no room. PackEnd runs in both cases, to release the
        // packer's own memory.
        const int packed = stbtt_PackFontRanges(&pack, bytes.data(), 0, ranges.data(),
                                                static_cast<int>(ranges.size()));
        stbtt_PackEnd(&pack);
        if (packed) return atlas;
    }
    *error = "the font " + path + " does not fit an atlas at " + std::to_string(pixelSize) + " px";
    return nullptr;
}

// The glyph's slot in Packed::chars. A character outside the ranges gets the slot of '?', which is
// 63 - 32 = 31. The test for '?' itself stops the recursion should the table ever lack it; -1 then
// makes Advance give 0 and Place an empty quad.
int FontAtlas::Index(char32_t c) const {
    int base = 0;
    for (const Range& r : kRanges) {
        if (c >= r.first && c < r.first + static_cast<char32_t>(r.count))
            return base + static_cast<int>(c - r.first);
        base += r.count;
    }
    return c == '?' ? -1 : Index('?');
}

// The same amount by which Place moves the pen, so a width summed from advances matches the placed
// line.
float FontAtlas::Advance(char32_t c) const {
    const int i = Index(c);
    return i < 0 ? 0 : packed_->chars[static_cast<size_t>(i)].xadvance;
}

GlyphQuad FontAtlas::Place(char32_t c, float* x, float baseline) const {
    GlyphQuad g{};
    const int i = Index(c);
    if (i < 0) return g;
    float y = 0;
    stbtt_aligned_quad q;
    // With y at 0 the quad comes out relative to the baseline, and the last argument 0 keeps
    // fractional pen positions. For a baseline of 100, y0 = -14 and y1 = 0 become max.y = 114 and
    // min.y = 100; t0 and t1 change places along with them.
    stbtt_GetPackedQuad(packed_->chars.data(), width_, height_, i, x, &y, &q, 0);
    // stb lays out with y down from the baseline.
    g.min = {q.x0, baseline - q.y1};
    g.max = {q.x1, baseline - q.y0};
    g.uvMin = {q.s0, q.t1};
    g.uvMax = {q.s1, q.t0};
    return g;
}

// ---- layout -------------------------------------------------------------------------------

int AtlasPixelSize(float pixels) {
    // Written as a negated test so that NaN gives 0 as well.
    if (!(pixels > 0)) return 0;
    // Small sizes go by whole pixels, since a tenth of them is about a pixel or less. The floor of
    // 1 catches sizes such as 0.3 that round to zero.
    if (pixels <= 12) return std::max(1, static_cast<int>(std::lround(pixels)));
    // 12 * 1.1^n, rounded: 12, 13, 15, 16, 18, 19, 21, 23, 26, 28, 31, ...
    const double steps = std::round(std::log(pixels / 12.0) / std::log(1.1));
    // For 20 px the step count is 5.36, rounded to 5, which gives 19; the caller then passes 20/19
    // as the scale to LayoutText.
    return static_cast<int>(std::lround(12.0 * std::pow(1.1, steps)));
}

TextLayout LayoutText(const FontAtlas& font, std::string_view utf8, const Rect& scaledBox,
                      TextAnchor alignment, bool wrap, float scale) {
    // Also turns away NaN, and keeps the divisions by scale below from meeting zero.
    if (!(scale > 0)) return {};
    // Laid out in the atlas's pixels, then scaled up to the box's.
    const Rect box{scaledBox.min / scale, scaledBox.max / scale};
    TextLayout layout;
    const std::u32string text = Decode(utf8);
    const float maxWidth = box.size().x;
    auto width = [&](std::u32string_view s) {
        float w = 0;
        for (char32_t c : s) w += font.Advance(c);
        return w;
    };

    std::vector<std::u32string> lines;
    size_t start = 0;
    // The <= lets the loop run once more at the very end: an empty text gives one empty line, and
    // "a\n" gives two lines.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        const std::u32string_view paragraph(text.data() + start, end - start);
        std::u32string line;
        size_t i = 0;
        while (i < paragraph.size()) {
            // One word and the spaces before it.
            size_t j = i;
            while (j < paragraph.size() && paragraph[j] == U' ') ++j;
            while (j < paragraph.size() && paragraph[j] != U' ') ++j;
            const std::u32string_view word = paragraph.substr(i, j - i);
            // The first word of a line is taken whatever its width, so a word wider than the box
            // overflows rather than being split. The half pixel absorbs rounding: in a box of 100,
            // 60 + 40.4 still fits and 60 + 40.6 breaks.
            if (wrap && !line.empty() && width(line) + width(word) > maxWidth + 0.5f) {
                lines.push_back(line);
                // The spaces at the break are dropped, so the new line starts with the word
                // itself. A piece of nothing but spaces gives npos, which substr would throw on.
                const size_t skip = word.find_first_not_of(U' ');
                line.assign(skip == std::u32string_view::npos ? U"" : word.substr(skip));
            } else {
                line.append(word);
            }
            i = j;
        }
        lines.push_back(line);
        start = end + 1;
    }

    layout.lines = static_cast<int>(lines.size());
    const float lineHeight = font.lineHeight();
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Relies on TextAnchor listing its values row by row from the upper left: value 5 gives column
    // 2 and row 1, right and middle.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    // The upper edge of the whole block, with y up. In the middle row a block 40 high in a box
    // centred on 50 starts at 70.
    float top = box.max.y;
    if (row == 1) top = box.center().y + blockHeight * 0.5f;
    if (row == 2) top = box.min.y + blockHeight;
    for (size_t n = 0; n < lines.size(); ++n) {
        // Trailing spaces do not push a centred or right-aligned line off its place.
        std::u32string_view line = lines[n];
        while (!line.empty() && line.back() == U' ') line.remove_suffix(1);
        const float w = width(line);
        layout.size.x = std::max(layout.size.x, w);
        float x = box.min.x;
        if (column == 1) x = box.center().x - w * 0.5f;
        if (column == 2) x = box.max.x - w;
        // The line's start and the baseline snap to whole atlas pixels, which keeps unscaled
        // glyphs sharp; within the line the pen moves by fractions.
        x = std::round(x);
        const float baseline = std::round(top - font.ascent() - lineHeight * static_cast<float>(n));
        for (char32_t c : line) {
            const GlyphQuad q = font.Place(c, &x, baseline);
            // A space has no area and adds no quad, but Place has already moved the pen past it.
            if (q.max.x > q.min.x && q.max.y > q.min.y) layout.quads.push_back(q);
        }
    }
    layout.size.y = blockHeight;
    // Positions and size go back to the box's pixels; the atlas coordinates do not depend on the
    // scale.
    if (scale != 1) {
        for (GlyphQuad& q : layout.quads) q.min *= scale, q.max *= scale;
        layout.size *= scale;
    }
    return layout;
}

// ---- drawing ------------------------------------------------------------------------------

namespace {

// Positions arrive in window pixels with the origin at the lower left; on a screen 800 wide, x =
// 400 maps to 0, the middle.
constexpr const char* kTextVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The atlas's one channel is the glyph's coverage and scales only the alpha, for blending with
// unmultiplied colour.
constexpr const char* kTextFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uAtlas;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(uColor.rgb, uColor.a * texture(uAtlas, vUv).r);
}
)";

}  // namespace

// The GL context must still be current here. If Init never ran, the names are zero and the calls
// are skipped.
TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : atlases_)
        if (entry.texture) glDeleteTextures(1, &entry.texture);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool TextRenderer::Init(std::string* error) {
    program_ = gl::BuildProgram(kTextVertex, kTextFragment, error);
    if (!program_) return false;
    uScreen_ = glGetUniformLocation(program_, "uScreen");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uAtlas_ = glGetUniformLocation(program_, "uAtlas");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so vbo_ has to be bound first.
    // Stride and offsets match the four floats per vertex that Draw writes: x, y, u, v.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

// Looks up or bakes the atlas for a path and size. The pointer holds until the entry is evicted by
// a later call for another key.
TextRenderer::Entry* TextRenderer::Find(const std::string& path, int pixelSize) {
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = atlases_.find(key); it != atlases_.end()) {
        it->second.lastUse = ++uses_;
        // A failed bake stays in the cache with a null atlas, so the file is not read and the
        // error not logged again while the entry lasts.
        return it->second.atlas ? &it->second : nullptr;
    }
    // Evicts the entry with the smallest lastUse. uses_ rises with every lookup, so that is the
    // one unused for longest. The texture has to be deleted by hand, as Entry holds just its name,
    // and atlas pointers handed out for that entry die with it.
    if (atlases_.size() >= kAtlasCacheSize) {
        auto oldest = std::min_element(atlases_.begin(), atlases_.end(), [](auto& a, auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        if (oldest->second.texture) glDeleteTextures(1, &oldest->second.texture);
        atlases_.erase(oldest);
    }
    Entry& entry = atlases_[key];
    entry.lastUse = ++uses_;
    std::string error;
    entry.atlas = FontAtlas::Bake(path, pixelSize, &error);
    if (!entry.atlas) {
        Log::Error(error);
        return nullptr;
    }
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    // The rows are single bytes without gaps, while GL assumes rows aligned to four bytes by
    // default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, entry.atlas->width(), entry.atlas->height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, entry.atlas->pixels().data());
    // No mipmaps are uploaded, and GL's default minifying filter would need them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &entry;
}

const FontAtlas* TextRenderer::Atlas(const std::string& file, int pixelSize) {
    // The conditional yields a temporary string, which this reference keeps alive to the end of
    // the method.
    const std::string& name = file.empty() ? std::string(kDefaultFontFile) : file;
    auto it = resolved_.find(name);
    if (it == resolved_.end()) {
        std::string path = ResolveFontFile(name);
        if (path.empty()) {
            const std::string fallback = ResolveFontFile(kDefaultFontFile);
            Log::Warning(fmt::format("The font file {} is not installed; using {}", name,
                                     fallback.empty() ? "no font" : fallback));
            path = fallback;
        }
        // The outcome is kept, an empty path included, so each name is searched and warned about
        // once. A font installed later is not noticed by this renderer.
        it = resolved_.emplace(name, path).first;
    }
    if (it->second.empty()) return nullptr;
    // Requests outside 4..256 share the atlas at the nearer limit.
    Entry* entry = Find(it->second, std::clamp(pixelSize, 4, 256));
    return entry ? entry->atlas.get() : nullptr;
}

void TextRenderer::Draw(const FontAtlas& atlas, const TextLayout& layout, const vec4& color,
                        vec2 screen) {
    if (layout.quads.empty()) return;
    // The layout must have been made with this same atlas, or its coordinates point at the wrong
    // glyphs. An atlas that is not in the cache draws nothing.
    GLuint texture = 0;
    for (auto& [key, e] : atlases_)
        if (e.atlas.get() == &atlas) texture = e.texture;
    if (!texture) return;
    vertices_.clear();
    for (const GlyphQuad& q : layout.quads) {
        // Two triangles per glyph: lower left, lower right, upper right, then lower left, upper
        // right, upper left.
        const float v[6][4] = {
            {q.min.x, q.min.y, q.uvMin.x, q.uvMin.y}, {q.max.x, q.min.y, q.uvMax.x, q.uvMin.y},
            {q.max.x, q.max.y, q.uvMax.x, q.uvMax.y}, {q.min.x, q.min.y, q.uvMin.x, q.uvMin.y},
            {q.max.x, q.max.y, q.uvMax.x, q.uvMax.y}, {q.min.x, q.max.y, q.uvMin.x, q.uvMax.y}};
        for (const auto& corner : v) vertices_.insert(vertices_.end(), corner, corner + 4);
    }
    glUseProgram(program_);
    glUniform2f(uScreen_, screen.x, screen.y);
    glUniform4f(uColor_, color.r, color.g, color.b, color.a);
    // The sampler reads texture unit 0, so that unit is made active before the atlas is bound.
    glUniform1i(uAtlas_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The whole buffer is replaced on each call. Ten glyphs make 240 floats, which is 60 vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 4));
    glBindVertexArray(0);
}

}  // namespace wf
