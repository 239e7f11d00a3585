/*
 * An entry opens the door for either tag, passing the visitor's position so Door can choose its
 * swing side; an exit schedules CLose by name. No count of visitors is kept, so the first of two
 * to leave already schedules the close.
 */
#include "world/DoorTrigger.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "world/Door.h"

void DoorTrigger::Reflect(wf::TypeBuilder<DoorTrigger>& t) {
    t.field("Door", &DoorTrigger::Door)
        .field("Obj_Enables", &DoorTrigger::Obj_Enables)
        .field("Obj_Disables", &DoorTrigger::Obj_Disables)
        .op("CLose", &DoorTrigger::CLose);
}

void DoorTrigger::OnTriggerEnter(wf::Collider& other) {
    const wf::GameObject& who = other.gameObject();
    const bool player = who.CompareTag("Player");
    if (!player && !who.CompareTag("OtherPlayers")) return;
    if (Door && !Door->IsOpen) Door->Open(who.transform().position());
    if (!player) return;
    for (const auto& o : Obj_Enables)
        if (o) o->SetActive(true);
    // Runs after the enables, so an object in both lists ends up off.
    for (const auto& o : Obj_Disables)
        if (o) o->SetActive(false);
}

void DoorTrigger::OnTriggerExit(wf::Collider& other) {
    const wf::GameObject& who = other.gameObject();
    if (!who.CompareTag("Player") && !who.CompareTag("OtherPlayers")) return;
    // IsOpen turns true when the swing starts, so stepping out halfway through it still schedules
    // a close.
    if (Door && Door->IsOpen) Invoke("CLose", kCloseDelay);
}

void DoorTrigger::CLose() {
    if (Door) Door->Close();
}
