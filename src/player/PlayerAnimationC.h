// Animates the on-foot girl from the forward axis: walk, sprint (a faster walk, or the run state
// in the running levels) and idle, either through an animator state machine or by cross-fading
// legacy clips. Leaves everything as it is while the game is paused.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class Animation;
class Animator;
class GameObject;
struct AnimationClip;
}  // namespace wf
class GameManager;

class PlayerAnimationC : public wf::Behaviour {
public:
    // Stick travel between a walk and a sprint, and the dead zone around the rest position.
    static constexpr float kSprintAxis = 0.9f;
    static constexpr float kDeadZone = 0.01f;
    // Animator speed of the sprint in the levels where it does not switch to the run state.
    static constexpr float kSprintWalkSpeed = 1.5f;

    bool b_Animator = true;  // false: cross-fade the legacy clips below
    float runMaxAnimationSpeed = 1;
    float backMaxAnimationSpeed = 1;
    float sprintAnimationSpeed = 1.5f;
    wf::Ref<wf::GameObject> player;     // carries the character controller; own object if empty
    wf::Ref<wf::GameObject> mainModel;  // carries the animator; own object if empty
    const wf::AnimationClip* idle = nullptr;
    const wf::AnimationClip* walk = nullptr;
    const wf::AnimationClip* run = nullptr;
    const wf::AnimationClip* jump = nullptr;
    const wf::AnimationClip* die = nullptr;
    const wf::AnimationClip* attack = nullptr;
    wf::Ref<GameManager> GM;
    float moveVertical = 0;

    void Start() override;
    void Update() override;
    // Plays the die clip on the legacy animation.
    void AnimPlay();

    // Levels in which the sprint plays the run state instead of a faster walk.
    static bool RunsInLevel(int level) { return level == 8 || level == 16; }

    static void Reflect(wf::TypeBuilder<PlayerAnimationC>& t);

private:
    wf::Animator* ModelAnimator() const;
    wf::Animation* ModelAnimation() const;
    void CrossFade(const wf::AnimationClip* clip) const;
    void DriveAnimator(wf::Animator& animator, float v);
    void DriveClips(float v) const;
    bool Sprinting() const;
};
