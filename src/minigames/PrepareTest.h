// The revision deck: question cards shown one after another, each followed by a hint that comes
// up bit by bit (a text, then an arrow, then the next button), so the player reads before going
// on. The last card has no next hint; the player can start the deck again or say she is ready,
// which wins the level.
//
// Scene data: Question (the cards), ClickToGo (three objects: text, arrow, next button).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class GameManager;

class PrepareTest : public wf::Behaviour {
public:
    static constexpr float kCardDelay = 1;    // seconds until a card shows
    static constexpr float kHintDelay = 2;    // seconds until its hint begins
    static constexpr float kHintStep = 0.5f;  // between the hint's parts

    std::vector<wf::Ref<wf::GameObject>> Question;
    std::vector<wf::Ref<wf::GameObject>> ClickToGo;
    int QuestionNo = 0;
    wf::Ref<GameManager> GM;

    void Start() override;

    void AskQuestion();
    void TheText();
    void TheArrow();
    void TheButton();
    void NextQuestion();
    void AllQuestionsAgain();
    void ReadyForTest();

    static void Reflect(wf::TypeBuilder<PrepareTest>& t);

private:
    void SetCard(int index, bool on);
    void SetHint(size_t part, bool on);
    void HideHint();
};
