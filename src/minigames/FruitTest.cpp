/*
 * Leads through a row of questions with count as the index of the current one and of its praise
 * line. A correct answer goes through TestAnswers, which puts up the praise and schedules
 * NextQuestion; that method moves count on or completes the level.
 */
#include "minigames/FruitTest.h"

#include <array>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "levels/GameManager.h"
#include "minigames/AnswerSheets.h"

namespace {

// The fourth line has four points, unlike the first and third.
constexpr std::array<const char*, 7> kPraise = {
    "Correct...",       "Good! Ok Next...",        "Correct...",        "Correct....",
    "Good! Ok Next...", "Thats fine! Last One...", "You are Awesome..."};
// The last question that another one follows.
constexpr int kLastToMoveOn = 5;

}  // namespace

void FruitTest::Reflect(wf::TypeBuilder<FruitTest>& t) {
    t.field("TestNumber", &FruitTest::TestNumber)
        .field("TestSheet", &FruitTest::TestSheet)
        .field("Sheetobj", &FruitTest::Sheetobj)
        .field("Right", &FruitTest::Right)
        .field("Wrong", &FruitTest::Wrong)
        .field("count", &FruitTest::count)
        .field("GM", &FruitTest::GM);
    t.op("TestAnswers", &FruitTest::TestAnswers)
        .op("NextQuestion", &FruitTest::NextQuestion)
        .op("WrongAnswer", &FruitTest::WrongAnswer);
}

void FruitTest::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    AnswerSheets::ShowQuestion(TestNumber, TestSheet, count, true);
    if (Sheetobj) Sheetobj->SetActive(true);
}

void FruitTest::TestAnswers(bool correct) {
    // A wrong answer leaves count alone and schedules nothing, so the same question stays open.
    if (!correct) {
        AnswerSheets::DisablePressedButton();
        return;
    }
    AnswerSheets::ShowQuestion(TestNumber, TestSheet, count, false);
    AnswerSheets::Praise(Right, kPraise, count);
    // The method is called by name, so the string must be changed along with it.
    Invoke("NextQuestion", kNextDelay);
}

void FruitTest::NextQuestion() {
    // Counts 0 to 5 lead to the next question; at 6, the seventh and last, the level is won.
    if (count > kLastToMoveOn) {
        if (GM) GM->LevelComplete();
    } else {
        ++count;
        AnswerSheets::ShowQuestion(TestNumber, TestSheet, count, true);
    }
    if (Right) Right->gameObject().SetActive(false);
}

void FruitTest::WrongAnswer() {
    if (Wrong) Wrong->gameObject().SetActive(false);
}
