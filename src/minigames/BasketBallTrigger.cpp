/*
 * Passes on trigger contacts from objects tagged "Player" to BasketBallPlay, whose FadeToThrow
 * replaces a set-up still running, so repeated entries are not added up; without BBP nothing
 * happens.
 */
#include "minigames/BasketBallTrigger.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"
#include "minigames/BasketBallPlay.h"

void BasketBallTrigger::Reflect(wf::TypeBuilder<BasketBallTrigger>& t) {
    t.field("GM", &BasketBallTrigger::GM).field("BBP", &BasketBallTrigger::BBP);
}

void BasketBallTrigger::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void BasketBallTrigger::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (BBP) BBP->FadeToThrow();
}
