/*
 * Does the whole handover inside one entry callback, without waits, when an object tagged "Player"
 * comes in. It then destroys its own object, so the place serves once.
 */
#include "world/ServeBreakfast.h"

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "world/SceneSwitch.h"

void ServeBreakfast::Reflect(wf::TypeBuilder<ServeBreakfast>& t) {
    t.field("Player", &ServeBreakfast::Player)
        .field("EnableTray", &ServeBreakfast::EnableTray)
        .field("DisbaleTray", &ServeBreakfast::DisbaleTray)
        .field("ItemOff", &ServeBreakfast::ItemOff)
        .field("Next", &ServeBreakfast::Next);
}

void ServeBreakfast::OnTriggerEnter(wf::Collider& other) {
    wf::GameObject& player = other.gameObject();
    if (!player.CompareTag("Player")) return;
    Player = &player;
    // Written as true, so the carrying pose also comes on if she arrives without it.
    if (auto* animator = scene_switch::CharacterAnimator(player)) animator->SetBool("tray", true);
    if (EnableTray) EnableTray->SetActive(true);
    if (DisbaleTray) DisbaleTray->SetActive(false);
    if (ItemOff) ItemOff->SetActive(false);
    if (Next) Next->SetActive(true);
    // Comes last, after the fields above have been read.
    gameObject().engine().Destroy(&gameObject());
}
