// The court's throwing game. Each throw: the screen fades, the ball floats in front of the girl
// and the aiming marker sweeps by the hoop; the first press of the throw button freezes the
// marker and fixes the aim from the ball to it, the second throws. Four seconds later the ball
// is taken back and the next throw set up, until the scoring volume has counted four baskets.
//
// Scene data: Ball (rigid body, tag "Ball"), target (the marker, with an Animator whose states
// are "TargetMove" and "TargetIdle"), BallPosition, Btn, temp (the scoring Win_Loose with Win
// set), ED (what each step 0 placed, 1 aimed, 2 thrown switches on and off), Anim (the girl's
// throw state). The throw's push is along this object's up, so keep it upright.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Button;
struct AnimationClip;
}  // namespace wf
class GameManager;
class Win_Loose;

class BasketBallPlay : public wf::Behaviour {
public:
    struct Enables_Disables {
        std::vector<wf::Ref<wf::GameObject>> EnableObjects;
        std::vector<wf::Ref<wf::GameObject>> DisableObjects;

        static void Reflect(wf::RecordBuilder<Enables_Disables>& r);
    };

    static constexpr float kAimForce = 30;    // times the aim vector
    static constexpr float kLiftForce = 300;  // along this object's up
    static constexpr float kFadeSeconds = 1;  // behind the black fade
    static constexpr float kPlaceSeconds = 2.3f;
    static constexpr float kRestartSeconds = 4;

    wf::Ref<wf::GameObject> Ball;
    wf::Ref<wf::GameObject> target;
    wf::Ref<wf::GameObject> BallPosition;
    wf::Ref<wf::Button> Btn;
    float AppliedForce = 0;
    wf::Ref<Win_Loose> temp;
    int count = 0;  // 0 placed, 1 aimed, 2 thrown: the ED entry each step applies
    std::vector<Enables_Disables> ED;
    wf::vec3 raycastDir{0.0f};  // marker minus ball, not normalised
    wf::Ref<GameManager> GM;
    const wf::AnimationClip* Anim = nullptr;

    void Start() override;

    // Sets up a throw. Only one set-up runs at a time: a new one (the girl stepping onto the
    // court again) replaces a running one instead of doubling the button's handlers.
    void FadeToThrow();
    // The first press: the marker stops and the aim is fixed.
    void ThrowDirectionAdjustment();
    // The second press: the ball is thrown.
    void ThrowSpeedAdjustment();
    void RaycastTowardsThing(wf::GameObject* thing);
    void Enable();
    void Disable();

    static void Reflect(wf::TypeBuilder<BasketBallPlay>& t);

private:
    wf::Sequence Fade_To_Throw();
    wf::Sequence DelayToReStart();
    wf::GameObject* Girl() const;
    void PlayMarker(const char* state);

    wf::SequenceHandle throwSetUp_;
};
