// What OutsideDoor and InsideDoor share: walking the player through and the minimap test that
// guards their scenery switches.
#pragma once

#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class Animator;
class Behaviour;
class GameObject;
}  // namespace wf
class GameManager;

namespace door_passage {

// Whether the level controller's minimap follows `player` (the girl on foot, not the car).
bool MapFollows(const GameManager* gm, const wf::GameObject* player);

// Shuts `door`'s box volume, turns the player to face through the door and starts her walk and
// the door's animation `parameter`.
void BeginWalk(wf::Behaviour& door, wf::GameObject& player, wf::Animator* doorAnim,
               const wf::GameObject* facing, const char* parameter);
// 1.5 s later ends the walk; 0.5 s after that opens the volume again and shuts the door.
wf::Sequence EndWalk(wf::Behaviour& door, wf::Ref<wf::GameObject> player,
                     wf::Ref<wf::Animator> doorAnim, const char* parameter);

void SetVolumeEnabled(wf::Behaviour& door, bool on);

}  // namespace door_passage
