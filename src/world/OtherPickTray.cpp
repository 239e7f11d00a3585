/*
 * Runs a timed tray step for one character, recognised by its object name. One second after entry
 * the "tray" bool is set and the object lists switch; a second later the character's walker gets
 * its next target. The carrier is held in Player, which the sequence reads again after each wait.
 */
#include "world/OtherPickTray.h"

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "world/NavMeshTest.h"
#include "world/SceneSwitch.h"

void OtherPickTray::Reflect(wf::TypeBuilder<OtherPickTray>& t) {
    t.field("NextDestination", &OtherPickTray::NextDestination)
        .field("EnableObjects", &OtherPickTray::EnableObjects)
        .field("DisableObjects", &OtherPickTray::DisableObjects)
        .field("DropTray", &OtherPickTray::DropTray)
        .field("CharacterName", &OtherPickTray::CharacterName)
        .field("Player", &OtherPickTray::Player)
        .op("Enables", &OtherPickTray::Enables)
        .op("Disables", &OtherPickTray::Disables);
}

void OtherPickTray::OnTriggerEnter(wf::Collider& other) {
    wf::GameObject& carrier = other.gameObject();
    if (carrier.name != CharacterName) return;
    Player = &carrier;
    StartSequence(Carry());
}

wf::Sequence OtherPickTray::Carry() {
    co_await wf::Wait(kStepSeconds);
    if (Player)
        if (auto* animator = scene_switch::CharacterAnimator(*Player))
            animator->SetBool("tray", !DropTray);
    Enables();
    Disables();
    co_await wf::Wait(kStepSeconds);
    // Only the target changes here, so the walker must already be enabled to move on.
    if (NextDestination && Player)
        if (auto* walker = Player->GetComponent<NavMeshTest>())
            walker->Destination = NextDestination;
}

void OtherPickTray::Enables() {
    scene_switch::SetAll(EnableObjects, true);
}

void OtherPickTray::Disables() {
    scene_switch::SetAll(DisableObjects, false);
}
