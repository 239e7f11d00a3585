/*
 * Each update picks a pose from the forward axis and sends it down one of two paths, chosen by
 * b_Animator: state flags and speed on an animator, or cross-fades between legacy clips. The flags
 * for walk and run are cleared first and set again only while she is on the ground, so their order
 * within the update matters. Sprinting needs both a nearly full push and the sprint flag of the
 * input component on the player object.
 */
#include "player/PlayerAnimationC.h"

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/CharacterController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "levels/GameManager.h"
#include "player/PlayerInputControllerC.h"

void PlayerAnimationC::Reflect(wf::TypeBuilder<PlayerAnimationC>& t) {
    t.field("b_Animator", &PlayerAnimationC::b_Animator)
        .field("runMaxAnimationSpeed", &PlayerAnimationC::runMaxAnimationSpeed)
        .field("backMaxAnimationSpeed", &PlayerAnimationC::backMaxAnimationSpeed)
        .field("sprintAnimationSpeed", &PlayerAnimationC::sprintAnimationSpeed)
        .field("player", &PlayerAnimationC::player)
        .field("mainModel", &PlayerAnimationC::mainModel)
        .field("idle", &PlayerAnimationC::idle)
        .field("walk", &PlayerAnimationC::walk)
        .field("run", &PlayerAnimationC::run)
        .field("jump", &PlayerAnimationC::jump)
        .field("die", &PlayerAnimationC::die)
        .field("attack", &PlayerAnimationC::attack)
        .field("GM", &PlayerAnimationC::GM)
        .field("moveVertical", &PlayerAnimationC::moveVertical);
    t.op("AnimPlay", &PlayerAnimationC::AnimPlay);
}

// Looks on the model itself before its children, so an animator on the root wins. The search is
// repeated on each call, so a model swapped during play is picked up.
wf::Animator* PlayerAnimationC::ModelAnimator() const {
    if (!mainModel) return nullptr;
    if (auto* a = mainModel->GetComponent<wf::Animator>()) return a;
    return mainModel->GetComponentInChildren<wf::Animator>(true);
}

wf::Animation* PlayerAnimationC::ModelAnimation() const {
    if (!mainModel) return nullptr;
    if (auto* a = mainModel->GetComponent<wf::Animation>()) return a;
    return mainModel->GetComponentInChildren<wf::Animation>(true);
}

// A missing clip or a model without a legacy animation leaves the current pose, so callers need no
// checks of their own.
void PlayerAnimationC::CrossFade(const wf::AnimationClip* clip) const {
    if (!clip) return;
    if (wf::Animation* legacy = ModelAnimation()) legacy->CrossFade(clip->name);
}

// False when the player has no input component, so a full push then gives a plain walk.
bool PlayerAnimationC::Sprinting() const {
    auto* input = player ? player->GetComponent<PlayerInputControllerC>() : nullptr;
    return input && input->sprint;
}

void PlayerAnimationC::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    // Both fallbacks must come before the speed setup below, which searches the model.
    if (!player) player = &gameObject();
    if (!mainModel) mainModel = &gameObject();
    if (b_Animator) {
        if (wf::Animator* animator = ModelAnimator()) animator->speed = runMaxAnimationSpeed;
    } else if (run) {
        // The speed is set on the run clip alone; the other clips keep theirs.
        if (wf::Animation* legacy = ModelAnimation())
            legacy->SetSpeed(run->name, runMaxAnimationSpeed);
    }
}

void PlayerAnimationC::Update() {
    // Paused (instructions, popups): the pose stays as it was.
    if (wf::Time::timeScale() == 0) return;
    wf::Animator* animator = b_Animator ? ModelAnimator() : nullptr;
    // If the animator path is chosen but none is found, neither branch runs and nothing is
    // animated.
    if (animator) {
        animator->SetBool("run", false);
        animator->SetBool("walk", false);
    } else if (!b_Animator) {
        // Run is the clip in the air: the return below skips DriveClips, which would otherwise
        // replace it in the same update.
        CrossFade(run);
    }
    const float v = gameObject().engine().input().GetAxis("Vertical");
    moveVertical = v;
    // Airborne: walk and run stay cleared, so she leaves those states until she lands.
    auto* controller = player ? player->GetComponent<wf::CharacterController>() : nullptr;
    // Without a character controller she counts as standing on the ground.
    if (controller && !(controller->collisionFlags() & wf::CharacterController::Below)) return;
    if (animator) DriveAnimator(*animator, v);
    if (!b_Animator) DriveClips(v);
}

void PlayerAnimationC::DriveAnimator(wf::Animator& animator, float v) {
    const bool runningLevel = GM && RunsInLevel(GM->LevelID);
    // A push of 0.5 walks here and 0.95 goes on to the sprint tests, while 0.005 falls inside the
    // dead zone and ends in idle.
    if (v > kDeadZone && v < kSprintAxis) {
        animator.SetBool("walk", true);
        // The first step hides the hint that says how to walk.
        if (GM && !GM->Tutorial.empty() && GM->Tutorial.front() &&
            GM->Tutorial.front()->activeSelf())
            GM->Tutorial.front()->SetActive(false);
    } else if (v > kSprintAxis && Sprinting()) {
        if (runningLevel) {
            // Walk was already cleared this update; setting it again keeps the two states
            // exclusive whatever the caller did.
            animator.SetBool("run", true);
            animator.SetBool("walk", false);
        } else {
            // Speed belongs to the whole animator and outlasts this frame, so the branch for a
            // full push without sprint puts it back to 1.
            animator.speed = kSprintWalkSpeed;
            animator.SetBool("walk", true);
        }
    } else if (v > kSprintAxis) {
        animator.SetBool("walk", true);
        // In running levels the sprint is a state, not a speed, so this method leaves the
        // animator's speed alone there.
        if (runningLevel) {
            animator.SetBool("run", false);
        } else {
            animator.speed = 1;
        }
    } else if (v < -kDeadZone) {
        // Walking backwards uses the walk state too.
        animator.SetBool("walk", true);
    } else {
        // Nothing here clears it again: the controller leaves the idle variant by itself.
        animator.SetBool("idle", true);
    }
}

// The clips have no backward walk: a push of -0.5 ends in idle, where the animator path would
// walk.
void PlayerAnimationC::DriveClips(float v) const {
    if (v > kDeadZone && v < kSprintAxis) {
        CrossFade(walk);
    } else if (v > kSprintAxis) {
        CrossFade(Sprinting() ? run : walk);
    } else {
        CrossFade(idle);
    }
}

void PlayerAnimationC::AnimPlay() {
    wf::Log::Info("kjas");
    if (!die) return;
    // Plays at once with no cross-fade, and only on a legacy animation; a model with just an
    // animator is unaffected.
    if (wf::Animation* legacy = ModelAnimation()) legacy->Play(die->name);
}
