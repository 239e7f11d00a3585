#include "minigames/PrepareTest.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"

void PrepareTest::Reflect(wf::TypeBuilder<PrepareTest>& t) {
    t.field("Question", &PrepareTest::Question)
        .field("ClickToGo", &PrepareTest::ClickToGo)
        .field("QuestionNo", &PrepareTest::QuestionNo)
        .field("GM", &PrepareTest::GM);
    t.op("AskQuestion", &PrepareTest::AskQuestion)
        .op("TheText", &PrepareTest::TheText)
        .op("TheArrow", &PrepareTest::TheArrow)
        .op("TheButton", &PrepareTest::TheButton)
        .op("NextQuestion", &PrepareTest::NextQuestion)
        .op("AllQuestionsAgain", &PrepareTest::AllQuestionsAgain)
        .op("ReadyForTest", &PrepareTest::ReadyForTest);
}

void PrepareTest::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    if (GM && GM->MainCamera) GM->MainCamera->SetActive(false);
    Invoke("AskQuestion", kCardDelay);
    Invoke("TheText", kHintDelay);
}

// A card number past the deck (a next pressed on the last card) shows nothing.
void PrepareTest::SetCard(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(Question.size())) return;
    if (const auto& card = Question[static_cast<size_t>(index)]) card->SetActive(on);
}

void PrepareTest::SetHint(size_t part, bool on) {
    if (part < ClickToGo.size() && ClickToGo[part]) ClickToGo[part]->SetActive(on);
}

void PrepareTest::HideHint() {
    for (size_t part = 0; part < 3; ++part) SetHint(part, false);
}

void PrepareTest::AskQuestion() {
    SetCard(QuestionNo, true);
}

void PrepareTest::TheText() {
    SetHint(0, true);
    Invoke("TheArrow", kHintStep);
}

void PrepareTest::TheArrow() {
    SetHint(1, true);
    Invoke("TheButton", kHintStep);
}

void PrepareTest::TheButton() {
    SetHint(2, true);
}

// The card and hint still due for the card left behind must not come up over the next one.
void PrepareTest::NextQuestion() {
    CancelInvoke();
    SetCard(QuestionNo, false);
    const int cards = static_cast<int>(Question.size());
    if (QuestionNo < cards) ++QuestionNo;
    Invoke("AskQuestion", kCardDelay);
    // No hint on the last card: from there the player starts again or says she is ready.
    if (QuestionNo < cards - 1) Invoke("TheText", kHintDelay);
    HideHint();
}

void PrepareTest::AllQuestionsAgain() {
    CancelInvoke();
    SetCard(QuestionNo, false);
    QuestionNo = 0;
    HideHint();
    Invoke("AskQuestion", kCardDelay);
    Invoke("TheText", kHintDelay);
}

void PrepareTest::ReadyForTest() {
    gameObject().SetActive(false);
    SetCard(QuestionNo, false);
    if (GM) GM->LevelComplete();
}
