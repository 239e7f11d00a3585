/*
 * Turns a slider and the W and S keys into walk, back and run flags on the current character's
 * animator. The slider is read first and the keys after it, so a key event overrides the slider
 * within the same frame. Two static switches steer it: stopControls freezes the flags as they are,
 * and the level controller's Run picks between walking and running.
 */
#include "player/PlayerControl.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Slider.h"
#include "levels/GameManager.h"

// Shared by all instances and also read by MoveMouse, so setting it stops both.
bool PlayerControl::stopControls = false;

void PlayerControl::Reflect(wf::TypeBuilder<PlayerControl>& t) {
    t.field("CurrentPlayer", &PlayerControl::CurrentPlayer);
    t.op("RunFast", &PlayerControl::RunFast);
    t.staticField("stopControls", &PlayerControl::stopControls);
    // Statics outlive the objects of a scene; registering the reset keeps a stop from carrying
    // over.
    wf::TypeRegistry::AddStaticReset(&PlayerControl::ResetStatics);
}

void PlayerControl::ResetStatics() {
    stopControls = false;
}

wf::Animator* PlayerControl::PlayerAnimator() const {
    if (!CurrentPlayer) return nullptr;
    if (auto* a = CurrentPlayer->GetComponent<wf::Animator>()) return a;
    return CurrentPlayer->GetComponentInChildren<wf::Animator>(true);
}

// Takes effect at the next slider reading or key press, not on the flags already set.
void PlayerControl::RunFast() {
    GameManager::Run = !GameManager::Run;
}

void PlayerControl::LateUpdate() {
    if (stopControls) return;
    wf::Animator* animator = PlayerAnimator();
    if (!animator) return;
    // Writes all three flags together so that no earlier direction stays set beside the new one.
    auto walkBackRun = [animator](bool walk, bool back, bool run) {
        animator->SetBool("walk", walk);
        animator->SetBool("back", back);
        animator->SetBool("run", run);
    };
    if (auto* slider = GetComponent<wf::Slider>()) {
        // The middle is the rest position and leaves the states as they are.
        if (slider->value < 0.5f) {
            walkBackRun(false, true, false);
        } else if (slider->value > 0.5f) {
            // The slider runs by speeding up the walk state, so the run flag is not touched here;
            // the W key uses the run state instead.
            animator->speed = GameManager::Run ? kRunAnimationSpeed : 1.0f;
            animator->SetBool("walk", true);
            animator->SetBool("back", false);
        }
    }
    const wf::Input& input = gameObject().engine().input();
    if (input.GetKeyDown("S")) {
        walkBackRun(false, true, false);
    } else if (input.GetKeyDown("W")) {
        // With Run on, this sets run and clears walk; with it off, the reverse.
        walkBackRun(!GameManager::Run, false, GameManager::Run);
    }
    // Checked last, so a key pressed and released within one frame ends with every flag cleared.
    if (input.GetKeyUp("S") || input.GetKeyUp("W")) walkBackRun(false, false, false);
}
