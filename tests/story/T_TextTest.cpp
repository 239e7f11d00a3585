// Typed captions after what the text shows, and captions that hide themselves.
#include "story/T_Text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "story/textOff.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Load keeps the object inactive, so typing can't begin until a test switches it on and frame 0 is
// the first typed one. Both strings are pasted raw into the JSON, so they must hold no unescaped
// quote or backslash.
class T_TextTest : public EngineTest {
protected:
    void Load(const std::string& before, const std::string& statement) {
        LoadInline("Typed", R"({ "scene": "Typed", "objects": [
            { "name": "Message", "id": "message", "active": false, "components": [
                { "type": "Text", "text": ")" +
                                before + R"(" },
                { "type": "T_Text", "MyText": "@message:Text", "Statement": ")" +
                                statement + R"(" } ] } ] })");
        message = Obj("Message");
        text = message->GetComponent<Text>();
    }
    // The text after each frame of 0.01 s until it stops changing for 0.1 s.
    std::vector<std::string> Typed() {
        std::vector<std::string> out;
        int still = 0;
        // Ten unchanged frames are 0.1 s, well over the 0.03 s gap between characters, so a normal
        // pause doesn't end the loop. The returned list holds each change once, while `frames`
        // keeps every frame for timing checks.
        while (still < 10) {
            engine.Frame(0.01f);
            if (out.empty() || out.back() != text->text) {
                out.push_back(text->text);
                still = 0;
            } else {
                ++still;
            }
            frames.push_back(text->text);
        }
        return out;
    }
    GameObject* message = nullptr;
    Text* text = nullptr;
    std::vector<std::string> frames;
};

TEST_F(T_TextTest, TypesOntoWhatTheTextAlreadyShowsOneCharacterEveryThirtyMilliseconds) {
    Load("Mum: ", "Hi \xC3\xA9!");
    message->SetActive(true);
    // The two bytes of the accented letter arrive in one step; typing byte by byte would show a
    // broken UTF-8 string in between.
    EXPECT_EQ(Typed(), (std::vector<std::string>{"Mum: H", "Mum: Hi", "Mum: Hi ",
                                                 "Mum: Hi \xC3\xA9", "Mum: Hi \xC3\xA9!"}));
    // The first character when it starts, then one every 3 frames of 0.01 s.
    EXPECT_EQ(frames[0], "Mum: H");
    EXPECT_EQ(frames[2], "Mum: H");
    EXPECT_EQ(frames[3], "Mum: Hi");
    EXPECT_EQ(frames[12], "Mum: Hi \xC3\xA9!");
    EXPECT_EQ(frames[11], "Mum: Hi \xC3\xA9");
}

TEST_F(T_TextTest, OnAnEmptyTextItEndsWithTheStatementAlone) {
    Load("", "Go!");
    message->SetActive(true);
    EXPECT_EQ(Typed().back(), "Go!");
}

// Switching the object off and on at 1 s neither pauses nor restarts the countdown: it is still
// shown at 1.9 s and gone by 2.05 s, where a restart would have lasted until 3 s.
TEST_F(T_TextTest, TextOffHidesItsObjectAfterItsSecondsEvenIfSwitchedMeanwhile) {
    LoadInline("Off", R"({ "scene": "Off", "objects": [
        { "name": "Hint", "components": [ { "type": "textOff", "OffTime": 2 } ] } ] })");
    GameObject* hint = Obj("Hint");
    Run(1);
    hint->SetActive(false);
    hint->SetActive(true);
    Run(0.9);
    EXPECT_TRUE(hint->activeSelf());
    Run(0.15);
    EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
}  // namespace wf::test
