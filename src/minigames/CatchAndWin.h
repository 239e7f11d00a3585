// A runner to be caught: the girl touching its volume stops the runner, shows the caught notice
// for a second and counts it; the fourth runner caught wins the level. The volume goes at once,
// so a runner counts once.
//
// Scene data: MyPlayer (the runner: navigation agent, route walker, animator with "run"),
// Notification (shown when caught), Count (the number caught), anim (the clip whose name is the
// runner's state once caught).
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Image;
class Text;
class Collider;
struct AnimationClip;
}  // namespace wf
class GameManager;

class CatchAndWin : public wf::Behaviour {
public:
    static constexpr int kToCatch = 4;

    // Runners caught so far, shared by all of them.
    static int Counter;

    wf::Ref<wf::GameObject> MyPlayer;
    wf::Ref<GameManager> GM;
    wf::Ref<wf::Image> Notification;
    wf::Ref<wf::Text> Count;
    const wf::AnimationClip* anim = nullptr;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<CatchAndWin>& t);

private:
    wf::Sequence HideNotice();
    bool caught_ = false;
};
