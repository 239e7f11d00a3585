// The teacher's view: a trigger volume in front of her that catches the cheat marker. On a
// catch the teacher stops, turns to the girl, scolds her and blocks the cheat control, then lets
// her sit again and walks on; the view stays blind until 4 s after that, so one catch cannot
// follow straight on another.
//
// Scene data: Me (the teacher: navigation agent, route walker NavMeshTest, animator with "walk"
// and "agressiveTalk"), CP (the cheating game), alert (the teacher's alert sign).
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Collider;
}  // namespace wf
class GameManager;
class CheatingInPaper;

class CatchCheat : public wf::Behaviour {
public:
    static constexpr float kScoldSeconds = 5;
    static constexpr float kBlindAfterSeconds = 4;

    wf::Ref<GameManager> GM;
    wf::Ref<wf::GameObject> temp;  // what the view caught
    wf::Ref<wf::GameObject> Me;
    wf::Ref<CheatingInPaper> CP;
    wf::Ref<wf::GameObject> alert;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<CatchCheat>& t);

private:
    wf::Sequence Catch();
    void SetView(bool on);
    void SetTeacherWalking(bool on);
    void TurnTeacherTo(const wf::GameObject& target);
};
