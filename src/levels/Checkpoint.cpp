/*
 * Hands a route from one marker to the next when an object tagged "Player" enters its trigger;
 * other colliders are ignored.
 */
#include "levels/Checkpoint.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"

void Checkpoint::Reflect(wf::TypeBuilder<Checkpoint>& t) {
    t.field("nextCheckpoint", &Checkpoint::nextCheckpoint)
        .field("NoPoint", &Checkpoint::NoPoint)
        .field("GM", &Checkpoint::GM)
        .field("OnObject", &Checkpoint::OnObject);
}

void Checkpoint::Start() {
    // A reference wired in the scene is kept; the search is only a fallback.
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void Checkpoint::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (OnObject) OnObject->SetActive(true);
    gameObject().engine().Destroy(&gameObject());
    // NoPoint wins even if nextCheckpoint is set.
    if (!NoPoint && nextCheckpoint) nextCheckpoint->SetActive(true);
}
