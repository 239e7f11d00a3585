/*
 * Opens a building door for three kinds of visitor, told apart by tag. The player gets the shared
 * door_passage walk, with the scenery switched between starting it and queuing its end.
 * "OtherPlayers" and "TCam" just raise the "openOut" bool and start a timer that lowers it, after
 * 3 and 2 seconds.
 */
#include "world/OutsideDoor.h"

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"
#include "world/DoorPassage.h"
#include "world/SceneSwitch.h"

void OutsideDoor::Reflect(wf::TypeBuilder<OutsideDoor>& t) {
    t.field("Enables", &OutsideDoor::Enables)
        .field("Disables", &OutsideDoor::Disables)
        .field("DoorAnim", &OutsideDoor::DoorAnim)
        .field("ObjPosition", &OutsideDoor::ObjPosition)
        .field("Player", &OutsideDoor::Player)
        .field("GM", &OutsideDoor::GM)
        .op("EnableObjects", &OutsideDoor::EnableObjects)
        .op("DisableObjects", &OutsideDoor::DisableObjects);
}

void OutsideDoor::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void OutsideDoor::OnTriggerEnter(wf::Collider& other) {
    wf::GameObject& who = other.gameObject();
    if (who.CompareTag("Player")) {
        // Volumes hear entries before they have started.
        if (!GM) GM = wf::FindObjectOfType<GameManager>();
        // Set before the scenery calls below, because both pass Player to MapFollows to decide
        // whether to switch anything.
        Player = &who;
        door_passage::BeginWalk(*this, who, DoorAnim.get(), ObjPosition.get(), "openOut");
        EnableObjects();
        // Called second, so an object in both lists ends up off.
        DisableObjects();
        StartSequence(door_passage::EndWalk(*this, Player, DoorAnim, "openOut"));
    }
    if (who.CompareTag("OtherPlayers")) {
        if (DoorAnim) DoorAnim->SetBool("openOut", true);
        StartSequence(CloseAfter(kOtherSeconds, true));
    }
    if (who.CompareTag("TCam")) {
        if (DoorAnim) DoorAnim->SetBool("openOut", true);
        StartSequence(CloseAfter(kCameraSeconds, false));
    }
}

wf::Sequence OutsideDoor::CloseAfter(double seconds, bool reopenVolume) {
    co_await wf::Wait(seconds);
    // Walking characters pass true, which enables the volume again just before the door closes; a
    // camera rig leaves the volume's state alone.
    if (reopenVolume) door_passage::SetVolumeEnabled(*this, true);
    if (DoorAnim) DoorAnim->SetBool("openOut", false);
}

void OutsideDoor::EnableObjects() {
    if (door_passage::MapFollows(GM.get(), Player.get())) scene_switch::SetAll(Enables, true);
}

void OutsideDoor::DisableObjects() {
    if (door_passage::MapFollows(GM.get(), Player.get())) scene_switch::SetAll(Disables, false);
}
