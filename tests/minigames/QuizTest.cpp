// The two multiple-choice tests: wrong answers are only greyed out, right ones praise and move
// on after 2 s, and the level is won 2 s after the last right answer.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "minigames/FruitTest.h"
#include "minigames/Quiz.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// One component under test with what it is expected to say. The type name serves three ways: as
// the component in the scene, in the target of each button and as the test's name. The praise list
// needs one entry per question, since the test indexes it by question.
struct TestKind {
    const char* type;
    int questions;
    std::vector<std::string> praise;  // by question
};

// GoogleTest finds this by argument-dependent lookup and uses it in messages, where it would
// otherwise dump the struct's bytes.
void PrintTo(const TestKind& k, std::ostream* os) {
    *os << k.type;
}

// A level controller and a test of `questions` sheets; each sheet has one right answer between
// two wrong ones, all on one canvas.
std::string Fixture(const TestKind& kind) {
    std::string numbers, sheets, objects;
    for (int q = 0; q < kind.questions; ++q) {
        // The comma goes before every entry but the first, so two questions give "@n0","@n1" with
        // nothing trailing.
        numbers += fmt::format(R"({}"@n{}")", q ? "," : "", q);
        sheets += fmt::format(R"({}"@s{}")", q ? "," : "", q);
        // These entries follow others in the canvas's child list, so each starts with a comma, the
        // first included. Doubled braces come out as single ones; {0} is the question and {1} the
        // component type.
        objects += fmt::format(R"(,
          {{ "name": "Number{0}", "id": "n{0}", "active": false }},
          {{ "name": "Sheet{0}", "id": "s{0}", "active": false, "children": [
            {{ "name": "WrongA", "components": [ {{ "type": "RectTransform" }}, {{ "type": "Button",
              "onClick": [ {{ "target": "@test:{1}", "op": "TestAnswers", "arg": false }} ] }} ] }},
            {{ "name": "Right", "components": [ {{ "type": "RectTransform" }}, {{ "type": "Button",
              "onClick": [ {{ "target": "@test:{1}", "op": "TestAnswers", "arg": true }} ] }} ] }},
            {{ "name": "WrongB", "components": [ {{ "type": "RectTransform" }}, {{ "type": "Button",
              "onClick": [ {{ "target": "@test:{1}", "op": "TestAnswers", "arg": false }} ] }} ] }} ] }})",
                               q, kind.type);
    }
    // The objects go in already formatted, and fmt does not scan inserted arguments again, so
    // their single braces stay as they are.
    return fmt::format(R"({{ "objects": [
      {{ "name": "GM", "components": [ {{ "type": "GameManager" }} ] }},
      {{ "name": "Canvas", "components": [ {{ "type": "Canvas" }} ], "children": [
          {{ "name": "Background", "id": "bg", "active": false }},
          {{ "name": "Right", "id": "right", "active": false,
            "components": [ {{ "type": "Text", "text": "" }} ] }},
          {{ "name": "Wrong", "id": "wrong", "active": true,
            "components": [ {{ "type": "Text", "text": "Try again" }} ] }}{0} ] }},
      {{ "name": "Test", "id": "test", "components": [ {{ "type": "{1}",
          "TestNumber": [{2}], "TestSheet": [{3}], "Sheetobj": "@bg",
          "Right": "@right:Text", "Wrong": "@wrong:Text" }} ] }}
    ] }})",
                       objects, kind.type, numbers, sheets);
}

class MultipleChoice : public EngineTest, public ::testing::WithParamInterface<TestKind> {
protected:
    void SetUp() override {
        LoadInline("Test", Fixture(GetParam()));
        Step();
    }
    GameObject* Sheet(int q) { return Obj("Canvas/Sheet" + std::to_string(q)); }
    // Clicks through the event system instead of invoking the handler directly, so a button that
    // cannot be clicked fails the test with the reason given.
    bool Press(int q, const char* answer) {
        std::string why;
        const bool pressed =
            EventSystem::ClickButton(*Sheet(q)->FindChild(answer)->GetComponent<Button>(), &why);
        EXPECT_TRUE(pressed) << why;
        return pressed;
    }
    bool Interactable(int q, const char* answer) {
        return Sheet(q)->FindChild(answer)->GetComponent<Button>()->interactable;
    }
    // Winning the level leaves 1 in this stored setting, which is how the tests see a win.
    bool Won() { return engine.settings().GetInt(Keys::TutroilValue) == 1; }
    std::string Praise() { return Obj("Canvas/Right")->GetComponent<Text>()->text; }
};

TEST_P(MultipleChoice, WrongAnswersAreOnlyGreyedOutAndTheRightOneStillMovesOn) {
    EXPECT_TRUE(Obj("Canvas/Background")->activeSelf());
    EXPECT_TRUE(Sheet(0)->activeSelf());
    EXPECT_TRUE(Obj("Canvas/Number0")->activeSelf());
    Press(0, "WrongA");
    EXPECT_FALSE(Interactable(0, "WrongA"));
    EXPECT_TRUE(Interactable(0, "WrongB"));
    Press(0, "WrongB");
    EXPECT_FALSE(Interactable(0, "WrongB"));
    // Three seconds outlast the 2 s delay before moving on, so a wrong answer that had started it
    // would show by now.
    Run(3);
    // Nothing else moved: still on the first sheet, no praise, not won.
    EXPECT_TRUE(Sheet(0)->activeSelf());
    EXPECT_FALSE(Obj("Canvas/Right")->activeSelf());
    EXPECT_FALSE(Won());
    EXPECT_TRUE(Interactable(0, "Right"));
    Press(0, "Right");
    EXPECT_FALSE(Sheet(0)->activeSelf());
    EXPECT_TRUE(Obj("Canvas/Right")->activeSelf());
    Run(2.1);
    EXPECT_TRUE(Sheet(1)->activeSelf());
    EXPECT_FALSE(Obj("Canvas/Right")->activeSelf());
}

TEST_P(MultipleChoice, PraisesEachAnswerAndWinsTwoSecondsAfterTheLast) {
    const TestKind& kind = GetParam();
    for (int q = 0; q < kind.questions; ++q) {
        SCOPED_TRACE(q);
        ASSERT_TRUE(Sheet(q)->activeSelf());
        Press(q, "Right");
        EXPECT_EQ(Praise(), kind.praise[static_cast<size_t>(q)]);
        // Each round waits 1.9 s and then 0.2 s, looking on either side of the 2 s mark. The next
        // press starts a new delay, so the spare 0.1 s does not build up over the questions.
        Run(1.9);
        // During the 2 s the next sheet is not up yet.
        if (q + 1 < kind.questions) {
            EXPECT_FALSE(Sheet(q + 1)->activeSelf());
        }
        EXPECT_FALSE(Won());
        Run(0.2);
    }
    EXPECT_TRUE(Won());
    EXPECT_FALSE(Obj("Canvas/Right")->activeSelf());
}

// The lambda names the cases Quiz and FruitTest instead of 0 and 1; GoogleTest requires such names
// to be unique and made of letters, digits and underscores. The praises are compared exactly, so
// the dots count: the third FruitTest answer has three and the fourth has four.
INSTANTIATE_TEST_SUITE_P(
    Tests, MultipleChoice,
    ::testing::Values(TestKind{"Quiz",
                               4,
                               {"Correct...", "Good! Ok Next...", "Thats fine! Last One...",
                                "You are Awesome..."}},
                      TestKind{
                          "FruitTest",
                          7,
                          {"Correct...", "Good! Ok Next...", "Correct...", "Correct....",
                           "Good! Ok Next...", "Thats fine! Last One...", "You are Awesome..."}}),
    [](const auto& info) { return std::string(info.param.type); });

}  // namespace
}  // namespace wf::test
