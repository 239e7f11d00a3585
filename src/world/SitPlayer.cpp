/*
 * Ties the manager's CarInButton to the player's presence. Stay calls repeat the showing, so a
 * button hidden elsewhere comes back while she still stands here.
 */
#include "world/SitPlayer.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"

void SitPlayer::Start() {
    if (!GM) GM = GameManager::Instance;
}

void SitPlayer::OnTriggerStay(wf::Collider& other) {
    if (other.gameObject().CompareTag("Player")) ShowButton(true);
}

void SitPlayer::OnTriggerExit(wf::Collider& other) {
    if (other.gameObject().CompareTag("Player")) ShowButton(false);
}

void SitPlayer::ShowButton(bool shown) {
    // Tries again in case Start has not run yet or found no manager.
    if (!GM) GM = GameManager::Instance;
    if (GM && GM->CarInButton) GM->CarInButton->SetActive(shown);
}

void SitPlayer::Reflect(wf::TypeBuilder<SitPlayer>& t) {
    t.field("GM", &SitPlayer::GM);
}
