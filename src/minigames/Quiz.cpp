/*
 * Steps count through the questions, 0 to 3 from its default. A right answer in TestAnswers hides
 * the sheet, shows praise and queues NextQuestion by its op name, which either raises count and
 * shows the next sheet or completes the level. A wrong answer leaves count and the sheet as they
 * are.
 */
#include "minigames/Quiz.h"

#include <array>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "levels/GameManager.h"
#include "minigames/AnswerSheets.h"

namespace {

// One entry per question, in order, handed to Praise together with count.
constexpr std::array<const char*, 4> kPraise = {"Correct...", "Good! Ok Next...",
                                                "Thats fine! Last One...", "You are Awesome..."};
// The last question that another one follows.
constexpr int kLastToMoveOn = 2;

}  // namespace

void Quiz::Reflect(wf::TypeBuilder<Quiz>& t) {
    t.field("TestNumber", &Quiz::TestNumber)
        .field("TestSheet", &Quiz::TestSheet)
        .field("Sheetobj", &Quiz::Sheetobj)
        .field("Right", &Quiz::Right)
        .field("Wrong", &Quiz::Wrong)
        .field("count", &Quiz::count)
        .field("GM", &Quiz::GM);
    t.op("TestAnswers", &Quiz::TestAnswers)
        .op("NextQuestion", &Quiz::NextQuestion)
        .op("WrongAnswer", &Quiz::WrongAnswer);
}

void Quiz::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    AnswerSheets::ShowQuestion(TestNumber, TestSheet, count, true);
    if (Sheetobj) Sheetobj->SetActive(true);
}

void Quiz::TestAnswers(bool correct) {
    if (!correct) {
        AnswerSheets::DisablePressedButton();
        return;
    }
    AnswerSheets::ShowQuestion(TestNumber, TestSheet, count, false);
    AnswerSheets::Praise(Right, kPraise, count);
    Invoke("NextQuestion", kNextDelay);
}

void Quiz::NextQuestion() {
    // With count at 2 this moves on to question 3; with count at 3 it completes the level and
    // leaves count alone.
    if (count > kLastToMoveOn) {
        if (GM) GM->LevelComplete();
    } else {
        ++count;
        AnswerSheets::ShowQuestion(TestNumber, TestSheet, count, true);
    }
    if (Right) Right->gameObject().SetActive(false);
}

// Takes the notice down rather than putting it up.
void Quiz::WrongAnswer() {
    if (Wrong) Wrong->gameObject().SetActive(false);
}
