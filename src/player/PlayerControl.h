// Slider control scheme, forward and back: a vertical slider on the same object (and the W and
// S keys of a hardware keyboard) set the walk, back and run states of the character's animator.
// Runs after every Update, so in this scheme its settings win over PlayerAnimationC's.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class Animator;
class GameObject;
}  // namespace wf

class PlayerControl : public wf::Behaviour {
public:
    // Animator speed while the run toggle is on.
    static constexpr float kRunAnimationSpeed = 1.6f;

    // While true, this control and the drag-to-turn of MoveMouse do nothing.
    static bool stopControls;

    wf::Ref<wf::GameObject> CurrentPlayer;

    void LateUpdate() override;
    // The run button: flips the level controller's run toggle.
    void RunFast();

    static void Reflect(wf::TypeBuilder<PlayerControl>& t);
    static void ResetStatics();

private:
    wf::Animator* PlayerAnimator() const;
};
