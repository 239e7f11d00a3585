/*
 * Bakes an installed font and checks how LayoutText breaks lines, aligns a block in its box and
 * copes with odd text, then how font files are found or refused. The layout tests share a fixture
 * that bakes the atlas anew for each of them. They compare the outer bounds of the glyph quads
 * with the box, in coordinates where y grows upwards.
 */
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "app/TextRenderer.h"

namespace wf {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // Both the skip and the fatal assertion leave SetUp early, and GoogleTest then does not run
    // the test body. That is why the tests dereference font without checking it.
    void SetUp() override {
        const std::string path = ResolveFontFile(kDefaultFontFile);
        if (path.empty()) GTEST_SKIP() << "no " << kDefaultFontFile << " installed";
        std::string error;
        font = FontAtlas::Bake(path, 20, &error);
        ASSERT_TRUE(font) << error;
    }
    // Without quads this returns the starting value of 1e9, so it is meaningful only for text that
    // draws something.
    static vec2 Low(const TextLayout& l) {
        vec2 v(1e9f);
        for (const GlyphQuad& q : l.quads) v = glm::min(v, q.min);
        return v;
    }
    static vec2 High(const TextLayout& l) {
        vec2 v(-1e9f);
        for (const GlyphQuad& q : l.quads) v = glm::max(v, q.max);
        return v;
    }
    std::unique_ptr<FontAtlas> font;
};

TEST_F(TextLayoutTest, WrapsBetweenWordsInsideTheBox) {
    const Rect box{{0, 0}, {150, 400}};
    const TextLayout l =
        LayoutText(*font, "Walk to the school gate and wait", box, TextAnchor::UpperLeft);
    EXPECT_GE(l.lines, 2);
    EXPECT_LE(High(l).x, 150.5f);
    EXPECT_GE(Low(l).x, 0);
    EXPECT_LE(High(l).y, 400);
    // The same text and box with wrapping switched off give a single line.
    EXPECT_EQ(
        LayoutText(*font, "Walk to the school gate and wait", box, TextAnchor::UpperLeft, false)
            .lines,
        1);
    // A word wider than the box stays whole, and a new line starts where the text says.
    EXPECT_EQ(
        LayoutText(*font, "Supercalifragilistic", {{0, 0}, {30, 100}}, TextAnchor::UpperLeft).lines,
        1);
    // The two newlines in a row leave an empty line, and it counts: "one", "two", the blank and
    // "four" make 4.
    EXPECT_EQ(LayoutText(*font, "one\ntwo\n\nfour", box, TextAnchor::UpperLeft).lines, 4);
}

TEST_F(TextLayoutTest, AlignsTheBlockInTheBox) {
    const Rect box{{100, 100}, {500, 300}};
    struct Case {
        TextAnchor anchor;
        float expectX;  // -1 left, 0 centre, 1 right
        float expectY;  // -1 bottom, 0 middle, 1 top
    };
    for (const Case& c : {Case{TextAnchor::UpperLeft, -1, 1}, Case{TextAnchor::MiddleCenter, 0, 0},
                          Case{TextAnchor::LowerRight, 1, -1}, Case{TextAnchor::UpperCenter, 0, 1},
                          Case{TextAnchor::MiddleLeft, -1, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const TextLayout l = LayoutText(*font, "OK", box, c.anchor);
        const vec2 lo = Low(l), hi = High(l);
        // The glyphs' edge on the side aligned to, or their middle, against the box's.
        const float x = c.expectX < 0 ? lo.x : c.expectX > 0 ? hi.x : (lo.x + hi.x) / 2;
        const float y = c.expectY < 0 ? lo.y : c.expectY > 0 ? hi.y : (lo.y + hi.y) / 2;
        // The box spans 100..500 by 100..300, so its centre is (300, 200) and its half sizes are
        // 200 and 100. UpperLeft therefore expects x = 300 - 200 = 100 and y = 200 + 100 = 300.
        EXPECT_NEAR(x, 300 + 200 * c.expectX, 4);
        EXPECT_NEAR(y, 200 + 100 * c.expectY, 8);
    }
}

// Spaces produce no quad, so "Café €" has six characters but five quads. A multi-byte character
// counts once, however many bytes it takes.
TEST_F(TextLayoutTest, AnyTextLaysOut) {
    const Rect box{{0, 0}, {300, 100}};
    // Accents, a euro, a character the atlas lacks (drawn as "?") and broken UTF-8.
    EXPECT_EQ(
        LayoutText(*font, "Caf\xC3\xA9 \xE2\x82\xAC", box, TextAnchor::UpperLeft).quads.size(), 5u);
    EXPECT_EQ(LayoutText(*font, "\xE4\xB8\xAD", box, TextAnchor::UpperLeft).quads.size(), 1u);
    // The lone lead byte at the end is not dropped; it gets a quad of its own beside the "a".
    EXPECT_EQ(LayoutText(*font, "a\xC3", box, TextAnchor::UpperLeft).quads.size(), 2u);
    EXPECT_EQ(LayoutText(*font, "", box, TextAnchor::MiddleCenter).quads.size(), 0u);
    EXPECT_EQ(LayoutText(*font, "   ", box, TextAnchor::MiddleCenter).quads.size(), 0u);
}

TEST(FontFiles, ResolveInTheSystemFontsOrNotAtAll) {
    if (ResolveFontFile(kDefaultFontFile).empty()) GTEST_SKIP() << "fonts-dejavu-core missing";
    EXPECT_EQ(ResolveFontFile(kDefaultFontFile), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // A font that cannot be found comes back as an empty path, which is what the skips in these
    // tests look for.
    EXPECT_EQ(ResolveFontFile("NoSuchFont.ttf"), "");
    EXPECT_EQ(ResolveFontFile(""), "");
}

TEST(FontFiles, AFileThatIsNotAFontIsRefusedNotRead) {
    wf::test::TempDir dir;
    const std::string real = ResolveFontFile(kDefaultFontFile);
    std::string cut;
    if (!real.empty()) {
        std::ifstream in(real, std::ios::binary);
        cut.resize(4096);
        in.read(cut.data(), static_cast<std::streamsize>(cut.size()));
    }
    // Text, a few bytes, and a real font's start whose tables lie past the end of the file.
    for (const std::string& bytes :
         {std::string("just some text\n"), std::string("\0\1", 2), cut}) {
        // The cut font stays empty when the real one is not installed, and its case is passed
        // over. The two-byte string needs its explicit length: built from the literal alone, it
        // would end at the leading null and be skipped here too.
        if (bytes.empty()) continue;
        dir.Write("bad.ttf", bytes);
        std::string error;
        EXPECT_FALSE(FontAtlas::Bake(dir / "bad.ttf", 20, &error));
        EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
    }
    // A file that cannot be opened gets a different message from one with unusable contents, so
    // the two failures can be told apart.
    std::string error;
    EXPECT_FALSE(FontAtlas::Bake(dir / "missing.ttf", 20, &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
}  // namespace wf
