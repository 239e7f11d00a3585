/*
 * OnTriggerStay keeps applying the ride's settings while someone is inside, and OnTriggerExit ends
 * the ride. For the player this covers the joystick, the agent and the walker with its target.
 * Characters tagged "OtherPlayers" get only the walker's flag and an idle clip, and are given no
 * destination here.
 */
#include "world/Elevator.h"

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "levels/GameManager.h"
#include "world/NavMeshTest.h"
#include "world/SceneSwitch.h"

void Elevator::Reflect(wf::TypeBuilder<Elevator>& t) {
    t.field("Destination", &Elevator::Destination).field("GM", &Elevator::GM);
}

void Elevator::Start() {
    // Replaces whatever was wired into GM. The handlers look again if the instance was not there
    // yet.
    GM = GameManager::Instance;
}

// Called repeatedly during the ride, so each step here has to bear repeating. These set plain
// states; anything that counts or adds up would grow with every call.
void Elevator::OnTriggerStay(wf::Collider& other) {
    wf::GameObject& who = other.gameObject();
    if (who.CompareTag("Player")) {
        if (!GM) GM = GameManager::Instance;
        if (GM && GM->Joystick) GM->Joystick->SetActive(false);
        if (auto* animator = scene_switch::CharacterAnimator(who)) animator->Play("Idle");
        if (auto* agent = who.GetComponent<wf::NavMeshAgent>()) agent->SetEnabled(true);
        if (auto* walker = who.GetComponent<NavMeshTest>()) {
            walker->SetEnabled(true);
            walker->Elevator = true;
            walker->Destination = Destination;
        }
    } else if (who.CompareTag("OtherPlayers")) {
        if (auto* walker = who.GetComponent<NavMeshTest>()) walker->Elevator = true;
        if (auto* animator = scene_switch::CharacterAnimator(who)) animator->Play("Idle_Neutral_1");
    }
}

void Elevator::OnTriggerExit(wf::Collider& other) {
    wf::GameObject& who = other.gameObject();
    if (who.CompareTag("Player")) {
        if (!GM) GM = GameManager::Instance;
        if (GM && GM->Joystick) GM->Joystick->SetActive(true);
        if (auto* agent = who.GetComponent<wf::NavMeshAgent>()) agent->SetEnabled(false);
        // Disabling the walker is what ends the player's ride; its Elevator flag stays set.
        if (auto* walker = who.GetComponent<NavMeshTest>()) walker->SetEnabled(false);
    } else if (who.CompareTag("OtherPlayers")) {
        // Only the flag is cleared: this class did not enable these walkers, so it does not
        // disable them either.
        if (auto* walker = who.GetComponent<NavMeshTest>()) walker->Elevator = false;
    }
}
