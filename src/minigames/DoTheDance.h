// The school dance: five moves offered one at a time as buttons. Pressing the offered one makes
// the girl and the other dancers perform it together, all facing the audience point; the next
// button comes 4 seconds later, and 4 seconds after the fifth the level is won.
//
// Scene data: Anims (per move, the animator state to play), DanceButtons (per move, a button
// bound to Dance), OtherPlayers (dancers with animators), Player (the two girls), LookPoint.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
struct AnimationClip;
}  // namespace wf
class GameManager;

class DoTheDance : public wf::Behaviour {
public:
    static constexpr float kFirstMoveSeconds = 2;
    static constexpr float kMoveSeconds = 4;
    static constexpr int kMoves = 5;

    wf::Ref<GameManager> GM;
    std::vector<const wf::AnimationClip*> Anims;
    std::vector<wf::Ref<wf::GameObject>> DanceButtons;
    std::vector<wf::Ref<wf::GameObject>> OtherPlayers;
    std::vector<wf::Ref<wf::GameObject>> Player;
    wf::Ref<wf::GameObject> LookPoint;
    int count = 0;  // the move on offer, from 0

    void Start() override;
    // The handler of every dance button. A move already being danced is not started again.
    void Dance();

    static void Reflect(wf::TypeBuilder<DoTheDance>& t);

private:
    wf::Sequence FirstMove();
    wf::Sequence NextMove();
    void ShowButton(int move, bool on);
    // The girl's animator is also set back to full speed.
    void Perform(wf::GameObject* dancer, bool girl);

    bool dancing_ = false;
};
