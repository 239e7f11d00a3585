// The four-question class quiz on the projector: one sheet at a time, a wrong answer only greys
// out the button pressed, a right one praises, hides the sheet and brings the next after 2 s.
// The level is won 2 s after the fourth right answer, so every quiz is passed in the end.
//
// Scene data: TestNumber and TestSheet (one per question, at least 4), Sheetobj (the background
// sheet), Right (praise notice), Wrong (wrong-answer notice, shown by the answer buttons' own
// wiring). Every answer button calls TestAnswers with its own true or false.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
class Text;
}  // namespace wf
class GameManager;

class Quiz : public wf::Behaviour {
public:
    // Seconds between a right answer and the next sheet (or the win).
    static constexpr float kNextDelay = 2;

    std::vector<wf::Ref<wf::GameObject>> TestNumber;
    std::vector<wf::Ref<wf::GameObject>> TestSheet;
    wf::Ref<wf::GameObject> Sheetobj;
    wf::Ref<wf::Text> Right;
    wf::Ref<wf::Text> Wrong;
    int count = 0;
    wf::Ref<GameManager> GM;

    void Start() override;

    void TestAnswers(bool correct);
    void NextQuestion();
    void WrongAnswer();

    static void Reflect(wf::TypeBuilder<Quiz>& t);
};
