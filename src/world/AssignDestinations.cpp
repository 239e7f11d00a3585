/*
 * A "Teachers" entry writes the target into Person's NavMeshTest and schedules StartWalk by name;
 * StartWalk then enables the agent before the walker. Person is checked in both steps, since the
 * second runs after a delay.
 */
#include "world/AssignDestinations.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "world/NavMeshTest.h"

void AssignDestinations::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("Teachers")) return;
    if (Person) {
        if (auto* walker = Person->GetComponent<NavMeshTest>())
            walker->Destination = NextDestination;
    }
    // Scheduled even when Person is unset, under the name Reflect registers. Teachers entering one
    // second apart cause two calls, 2 s and 3 s after the first entry; the second only enables
    // again.
    Invoke("StartWalk", kWalkDelay);
}

void AssignDestinations::StartWalk() {
    if (!Person) return;
    if (auto* agent = Person->GetComponent<wf::NavMeshAgent>()) agent->SetEnabled(true);
    if (auto* walker = Person->GetComponent<NavMeshTest>()) walker->SetEnabled(true);
}

void AssignDestinations::Reflect(wf::TypeBuilder<AssignDestinations>& t) {
    t.field("NextDestination", &AssignDestinations::NextDestination)
        .field("Person", &AssignDestinations::Person)
        .op("StartWalk", &AssignDestinations::StartWalk);
}
