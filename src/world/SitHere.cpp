/*
 * Seats an object tagged "Player" within the entry callback itself: controls off, then position,
 * then animation. Each of these steps is skipped on its own when its reference is empty.
 */
#include "world/SitHere.h"

#include "engine/Assets.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"
#include "world/Seating.h"

void SitHere::Start() {
    if (!GM) GM = GameManager::Instance;
}

void SitHere::OnTriggerEnter(wf::Collider& other) {
    wf::GameObject& who = other.gameObject();
    if (!who.CompareTag("Player")) return;
    // Looked up again in case Start has not run yet or found no manager.
    if (!GM) GM = GameManager::Instance;
    if (GM && GM->Controls) GM->Controls->SetActive(false);
    if (SitPosition) seating::PlaceAt(who, *SitPosition);
    if (anim) seating::Play(who, anim->name);
}

void SitHere::Reflect(wf::TypeBuilder<SitHere>& t) {
    t.field("anim", &SitHere::anim)
        .field("GM", &SitHere::GM)
        .field("SitPosition", &SitHere::SitPosition);
}
