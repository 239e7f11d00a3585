/*
 * Keeps a navigation agent heading for a target object and matches the animation to the distance
 * left. Each update reads the target's position afresh, passes it to the agent, measures the
 * straight line and then sets the animator. The flags cut this short: dog stops it before the
 * distance is written, Elevator just after.
 */
#include "world/NavMeshTest.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/NavMeshAgent.h"
#include "levels/GameManager.h"

void NavMeshTest::Start() {
    agent = GetComponent<wf::NavMeshAgent>();
    GM = GameManager::Instance;
}

// The animator usually sits on the character's model below the walking object.
wf::Animator* NavMeshTest::CharacterAnimator() const {
    if (auto* own = GetComponent<wf::Animator>()) return own;
    return GetComponentInChildren<wf::Animator>();
}

void NavMeshTest::Update() {
    if (!Destination) return;
    const wf::vec3 target = Destination->transform().position();
    if (agent) agent->SetDestination(target);
    if (dog) return;
    distance = glm::distance(transform().position(), target);
    if (Elevator) return;
    wf::Animator* animator = CharacterAnimator();
    if (!animator) return;
    if (distance > StopingDistance) {
        // Levels 8 and 16 are run, not walked.
        const bool running = GM && (GM->LevelID == 8 || GM->LevelID == 16);
        animator->SetBool(running ? "run" : "walk", true);
    } else {
        // Both bools are cleared because nothing records which one was raised on the way.
        animator->SetBool("walk", false);
        animator->SetBool("run", false);
    }
}

void NavMeshTest::Reflect(wf::TypeBuilder<NavMeshTest>& t) {
    t.field("agent", &NavMeshTest::agent)
        .field("Destination", &NavMeshTest::Destination)
        .field("distance", &NavMeshTest::distance)
        .field("GM", &NavMeshTest::GM)
        .field("dog", &NavMeshTest::dog)
        .field("Elevator", &NavMeshTest::Elevator)
        .field("StopingDistance", &NavMeshTest::StopingDistance);
}
