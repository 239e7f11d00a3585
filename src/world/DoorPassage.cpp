/*
 * BeginWalk and EndWalk are a pair: the first disables the door's box volume and sets the walk and
 * door flags, the second undoes this on a timer. A caller has to start EndWalk with the same
 * parameter name, or the volume stays off and the door's flag stays set. MapFollows is a separate
 * query for the callers' scenery switches.
 */
#include "world/DoorPassage.h"

#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"
#include "platform/minimap/MapController.h"
#include "world/SceneSwitch.h"

namespace door_passage {

bool MapFollows(const GameManager* gm, const wf::GameObject* player) {
    if (!gm || !player) return false;
    const MapController* map = MapController::Of(gm->Map.get());
    // Compares identity: a missing map controller or a target other than this very object gives
    // false.
    return map && map->target.get() == player;
}

void SetVolumeEnabled(wf::Behaviour& door, bool on) {
    if (auto* volume = door.GetComponent<wf::BoxCollider>()) volume->SetEnabled(on);
}

void BeginWalk(wf::Behaviour& door, wf::GameObject& player, wf::Animator* doorAnim,
               const wf::GameObject* facing, const char* parameter) {
    SetVolumeEnabled(door, false);
    if (auto* animator = scene_switch::CharacterAnimator(player)) animator->SetBool("walk", true);
    if (facing) player.transform().SetRotation(facing->transform().rotation());
    if (doorAnim) doorAnim->SetBool(parameter, true);
}

// The Refs are taken by value because the sequence outlives the call that starts it. door is a
// plain reference and has to live through both waits.
wf::Sequence EndWalk(wf::Behaviour& door, wf::Ref<wf::GameObject> player,
                     wf::Ref<wf::Animator> doorAnim, const char* parameter) {
    co_await wf::Wait(1.5);
    if (player)
        if (auto* animator = scene_switch::CharacterAnimator(*player))
            animator->SetBool("walk", false);
    co_await wf::Wait(0.5);
    SetVolumeEnabled(door, true);
    if (doorAnim) doorAnim->SetBool(parameter, false);
}

}  // namespace door_passage
