/*
 * Opens a house door while someone stands in its volume and shuts it when they leave, through the
 * "open" bool of the door's animator. UnLocked decides only the player's case: true moves the
 * door, false shows the panel instead. Characters tagged "OtherPlayers" move the door either way.
 * The object lists are switched on entry, separately from the door's movement.
 */
#include "world/MainDoor.h"

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"

void MainDoor::Reflect(wf::TypeBuilder<MainDoor>& t) {
    t.field("HouseDoor", &MainDoor::HouseDoor)
        .field("UnLocked", &MainDoor::UnLocked)
        .field("GM", &MainDoor::GM)
        .field("Enable_Obj", &MainDoor::Enable_Obj)
        .field("Disable_Obj", &MainDoor::Disable_Obj)
        .op("Enables", &MainDoor::Enables)
        .op("Disables", &MainDoor::Disables);
}

void MainDoor::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

// There is no tag check: whatever enters while the door is unlocked switches the lists.
void MainDoor::OnTriggerEnter(wf::Collider&) {
    if (!UnLocked) return;
    Enables();
    Disables();
}

// The lock is read on each stay call, so a door unlocked while the player is standing there opens
// without a new entry.
void MainDoor::OnTriggerStay(wf::Collider& other) {
    const wf::GameObject& who = other.gameObject();
    if (who.CompareTag("Player")) {
        if (UnLocked) {
            SetOpen(true);
        } else {
            ShowLockedPanel(true);
        }
    } else if (who.CompareTag("OtherPlayers")) {
        SetOpen(true);
    }
}

void MainDoor::OnTriggerExit(wf::Collider& other) {
    const wf::GameObject& who = other.gameObject();
    if (who.CompareTag("Player")) {
        if (UnLocked) {
            SetOpen(false);
        } else {
            ShowLockedPanel(false);
        }
    } else if (who.CompareTag("OtherPlayers")) {
        SetOpen(false);
    }
}

void MainDoor::Enables() {
    for (const auto& o : Enable_Obj)
        if (o) o->SetActive(true);
}

void MainDoor::Disables() {
    for (const auto& o : Disable_Obj)
        if (o) o->SetActive(false);
}

void MainDoor::SetOpen(bool open) {
    if (!HouseDoor) return;
    auto* animator = HouseDoor->GetComponent<wf::Animator>();
    // The door object's own animator wins; its children are searched only when it has none.
    if (!animator) animator = HouseDoor->GetComponentInChildren<wf::Animator>(true);
    if (animator) animator->SetBool("open", open);
}

void MainDoor::ShowLockedPanel(bool on) {
    // Volumes hear their first visitors before they have started.
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    if (GM && GM->DoorLockedPanel) GM->DoorLockedPanel->SetActive(on);
}
