/*
 * The player's entry starts the walk through door_passage, switches the scenery at once and leaves
 * EndWalk to reset walk, volume and door two seconds later. The scenery changes only if the
 * minimap follows Player, while the walk and the door animation run regardless.
 */
#include "world/InsideDoor.h"

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"
#include "world/DoorPassage.h"
#include "world/SceneSwitch.h"

void InsideDoor::Reflect(wf::TypeBuilder<InsideDoor>& t) {
    t.field("Enables", &InsideDoor::Enables)
        .field("Disables", &InsideDoor::Disables)
        .field("DoorAnim", &InsideDoor::DoorAnim)
        .field("ObjPosition", &InsideDoor::ObjPosition)
        .field("Player", &InsideDoor::Player)
        .field("GM", &InsideDoor::GM)
        .op("EnableObjects", &InsideDoor::EnableObjects)
        .op("DisableObjects", &InsideDoor::DisableObjects);
}

void InsideDoor::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void InsideDoor::OnTriggerEnter(wf::Collider& other) {
    wf::GameObject& who = other.gameObject();
    if (!who.CompareTag("Player")) return;
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    // Has to be set before the switches: MapFollows compares the minimap's target with Player and
    // gives false for null.
    Player = &who;
    // "openIn" has to match the name given to EndWalk, which clears the flag set here.
    door_passage::BeginWalk(*this, who, DoorAnim.get(), ObjPosition.get(), "openIn");
    EnableObjects();
    // Comes second, so an object in both lists ends up off.
    DisableObjects();
    StartSequence(door_passage::EndWalk(*this, Player, DoorAnim, "openIn"));
}

// Tests the minimap itself, as DisableObjects does, because each is also registered as an
// operation of its own and may run without the other.
void InsideDoor::EnableObjects() {
    if (door_passage::MapFollows(GM.get(), Player.get())) scene_switch::SetAll(Enables, true);
}

void InsideDoor::DisableObjects() {
    if (door_passage::MapFollows(GM.get(), Player.get())) scene_switch::SetAll(Disables, false);
}
