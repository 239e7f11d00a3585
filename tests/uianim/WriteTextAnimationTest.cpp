// Typed texts: halves rounded to even, the shown prefix as the tween goes, the back-out
// overshoot leaving the text whole, UTF-16 lengths, and an empty text raising both events.
#include "uianim/WriteTextAnimation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Ties go to the even side for negative values too: -0.5 gives 0 and -1.5 gives -2. The values
// 2.49 and 2.51 are no ties and go to the nearest number.
TEST(WriteTextRounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        long expected;
    } cases[] = {{0.5, 0},   {1.5, 2},  {2.5, 2},  {3.5, 4}, {-0.5, 0},
                 {-1.5, -2}, {2.49, 2}, {2.51, 3}, {0, 0},   {7, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(WriteTextAnimation::RoundHalfToEven(c.value), c.expected) << c.value;
}

TEST(WriteTextUtf16, LengthsAndPrefixesCountCodeUnits) {
    // 11 bytes in UTF-8 but 8 UTF-16 units: one each for the five letters and the "!", and two for
    // U+1F600, which needs a surrogate pair.
    const std::string text = "h\xC3\xA9llo\xF0\x9F\x98\x80!";  // "héllo" U+1F600 "!"
    EXPECT_EQ(WriteTextAnimation::Utf16Length(text), 8u);
    EXPECT_EQ(WriteTextAnimation::Utf16Prefix(text, 2), "h\xC3\xA9");
    // Half a surrogate pair is not shown.
    EXPECT_EQ(WriteTextAnimation::Utf16Prefix(text, 6), "h\xC3\xA9llo");
    // The seventh unit completes the pair, so the whole four-byte character appears.
    EXPECT_EQ(WriteTextAnimation::Utf16Prefix(text, 7), "h\xC3\xA9llo\xF0\x9F\x98\x80");
    // A count beyond the end gives the whole text, which the overshooting tween relies on.
    EXPECT_EQ(WriteTextAnimation::Utf16Prefix(text, 99), text);
}

class WriteTextAnimationTest : public EngineTest {
protected:
    // `fields` continues the animation's JSON object, so it is empty or starts with a comma. The
    // caption begins as "old" to make it visible when the animation clears it.
    void Load(const std::string& fields) {
        LoadInline("Write", R"({ "scene": "Write", "objects": [
            { "name": "Caption", "active": false,
              "components": [ { "type": "Text", "text": "old" },
                              { "type": "WriteTextAnimation" )" +
                                fields + R"( } ] } ] })");
        caption = Obj("Caption");
        text = caption->GetComponent<Text>();
        anim = caption->GetComponent<WriteTextAnimation>();
        anim->OnAnimationStart.AddListener([this] { events.push_back("start"); });
        anim->OnAnimationEnd.AddListener([this] { events.push_back("end"); });
    }
    GameObject* caption = nullptr;
    Text* text = nullptr;
    WriteTextAnimation* anim = nullptr;
    std::vector<std::string> events;
};

TEST_F(WriteTextAnimationTest, ShowsTheRoundedNumberOfCharactersAsTheTweenGoes) {
    Load(R"(, "textToWrite": "Word", "TweenType": "Linear", "Delay": 0, "Duration": 1)");
    caption->SetActive(true);
    // The old text is gone on enabling, before the first frame.
    EXPECT_EQ(text->text, "");
    std::vector<std::string> shown;
    // Eight steps of 0.125 s make up the 1 s duration, and each adds half of one of the four
    // characters.
    for (int i = 0; i < 8; ++i) {
        engine.StepFrames(1, 0.125f);
        shown.push_back(text->text);
    }
    // 0.5, 1.0, 1.5, 2.0, 2.5, ... characters: 0.5 and 2.5 round down, 1.5 and 3.5 up.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "W", "Wo", "Wo", "Wo", "Wor", "Word", "Word"}));
}

TEST_F(WriteTextAnimationTest, TheOvershootLeavesTheWholeText) {
    Load(R"(, "textToWrite": "Level complete!")");
    caption->SetActive(true);
    // `whole` stays set once the full text has been seen; `shorter` then records any later frame
    // that shows something else.
    bool whole = false, shorter = false;
    // 30 frames at 1/60 s are 0.5 s. During the overshoot the tween asks for more than the 15
    // characters there are, and it comes back to 15 from above, so no letter may vanish.
    for (int i = 0; i < 30; ++i) {
        Step();
        if (text->text == "Level complete!")
            whole = true;
        else if (whole)
            shorter = true;
    }
    EXPECT_TRUE(whole);
    EXPECT_FALSE(shorter);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
}

TEST_F(WriteTextAnimationTest, AnEmptyTextShowsNothingAndStillRaisesBothEvents) {
    Load("");
    caption->SetActive(true);
    engine.RunSeconds(0.5);
    // Even with nothing to write, the "old" of the scene is cleared.
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
}

}  // namespace
}  // namespace wf::test
