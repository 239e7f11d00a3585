/*
 * Runs a seating as a timed sequence started by the entry: slide the chair, place the sitter,
 * switch the object lists, then play the pose and perhaps finish the level. PlayerSit decides who
 * is accepted, by tag or by name, and also how the sitter is stopped: the player loses the
 * joystick, another character its agent and route walker.
 */
#include "world/SitWithChair.h"

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "levels/GameManager.h"
#include "world/ChairBack.h"
#include "world/NavMeshTest.h"
#include "world/Seating.h"

void SitWithChair::Start() {
    if (!GM) GM = GameManager::Instance;
}

void SitWithChair::OnTriggerEnter(wf::Collider& other) {
    wf::GameObject& who = other.gameObject();
    // Volumes hear entries before they ever started.
    if (!GM) GM = GameManager::Instance;
    if (PlayerSit) {
        if (!who.CompareTag("Player")) return;
        seating::SetBool(who, "walk", false);
        Player = &who;
        if (GM && GM->Joystick) GM->Joystick->SetActive(false);
    } else {
        if (who.name != SitterName) return;
        seating::SetBool(who, "walk", false);
    }
    temp = &who;
    // The sequence gets its own reference, so a later entry that overwrites temp does not change
    // whom this run seats.
    StartSequence(SitDown(&who));
}

wf::Sequence SitWithChair::SitDown(wf::Ref<wf::GameObject> sitter) {
    if (Chair) {
        if (auto* slide = Chair->GetComponent<ChairBack>()) slide->SetEnabled(true);
        // This wait belongs to the chair: with one the pose starts about 1.5 seconds after the
        // entry, without one about 0.5.
        co_await wf::Wait(kChairWait);
    }
    if (PlayerSit) {
        // The manager's chosen character takes precedence; the object that entered is used when
        // there is no manager or no choice.
        wf::GameObject* girl = GM ? GM->ChosenCharacter() : nullptr;
        if (!girl) girl = sitter.get();
        if (girl && SittingPosition) seating::PlaceAt(*girl, *SittingPosition);
    } else if (sitter) {
        if (SittingPosition) seating::PlaceAt(*sitter, *SittingPosition);
        seating::StopWalker(*sitter);
    }
    EnableObjects();
    DisableObjects();
    co_await wf::Wait(kSitWait);
    if (sitter && anim) seating::Play(*sitter, anim->name);
    if (levelFinish && GM) GM->LevelComplete();
    // Left to the end because the sequence reads this component's fields up to here.
    if (PlayerSit) wf::Destroy(&gameObject());
}

void SitWithChair::EnableObjects() {
    for (auto& o : Enables)
        if (o) o->SetActive(true);
}

void SitWithChair::DisableObjects() {
    for (auto& o : Disables)
        if (o) o->SetActive(false);
}

void SitWithChair::Reflect(wf::TypeBuilder<SitWithChair>& t) {
    t.field("anim", &SitWithChair::anim)
        .field("temp", &SitWithChair::temp)
        .field("Chair", &SitWithChair::Chair)
        .field("SitterName", &SitWithChair::SitterName)
        .field("Player", &SitWithChair::Player)
        .field("PlayerSit", &SitWithChair::PlayerSit)
        .field("SittingPosition", &SitWithChair::SittingPosition)
        .field("GM", &SitWithChair::GM)
        .field("levelFinish", &SitWithChair::levelFinish)
        .field("Enables", &SitWithChair::Enables)
        .field("Disables", &SitWithChair::Disables)
        .op("EnableObjects", &SitWithChair::EnableObjects)
        .op("DisableObjects", &SitWithChair::DisableObjects);
}
