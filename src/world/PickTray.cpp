/*
 * Lets the player take or put down a tray once. Entry plays "Idle", hides the joystick and starts
 * a sequence that waits DelayTime, sets the carrying bool, switches the lists and, after
 * kAfterSeconds, shows the joystick again. It ends by activating Next and destroying its own
 * object.
 */
#include "world/PickTray.h"

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"
#include "world/SceneSwitch.h"

void PickTray::Reflect(wf::TypeBuilder<PickTray>& t) {
    t.field("Next", &PickTray::Next)
        .field("EnableObjects", &PickTray::EnableObjects)
        .field("DisableObjects", &PickTray::DisableObjects)
        .field("DelayTime", &PickTray::DelayTime)
        .field("DropTray", &PickTray::DropTray)
        .field("OneHand", &PickTray::OneHand)
        .field("Character", &PickTray::Character)
        .field("GM", &PickTray::GM)
        .op("Enables", &PickTray::Enables)
        .op("Disables", &PickTray::Disables);
}

void PickTray::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void PickTray::OnTriggerEnter(wf::Collider& other) {
    wf::GameObject& player = other.gameObject();
    if (!player.CompareTag("Player")) return;
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    Character = &player;
    if (auto* animator = scene_switch::CharacterAnimator(player)) animator->Play("Idle");
    if (GM && GM->Joystick) GM->Joystick->SetActive(false);
    StartSequence(Pick());
}

wf::Sequence PickTray::Pick() {
    co_await wf::Wait(DelayTime);
    // OneHand picks which bool is set and DropTray its value: with OneHand true and DropTray
    // false, "OneHand" becomes true; with both true it becomes false.
    if (Character)
        if (auto* animator = scene_switch::CharacterAnimator(*Character))
            animator->SetBool(OneHand ? "OneHand" : "tray", !DropTray);
    Enables();
    Disables();
    co_await wf::Wait(kAfterSeconds);
    // This undoes the hiding done on entry, and has to come before the object is destroyed.
    if (GM && GM->Joystick) GM->Joystick->SetActive(true);
    if (Next) Next->SetActive(true);
    gameObject().engine().Destroy(&gameObject());
}

void PickTray::Enables() {
    scene_switch::SetAll(EnableObjects, true);
}

void PickTray::Disables() {
    scene_switch::SetAll(DisableObjects, false);
}
