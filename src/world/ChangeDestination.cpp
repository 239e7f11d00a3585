/*
 * Start does all the work, once: it gives Person's walker its target and enables walker and agent.
 * If one component is missing, the other is still handled.
 */
#include "world/ChangeDestination.h"

#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "world/NavMeshTest.h"

void ChangeDestination::Start() {
    if (!Person) return;
    if (auto* walker = Person->GetComponent<NavMeshTest>()) {
        // Set before enabling, so the walker never runs with its old target.
        walker->Destination = Destination;
        walker->SetEnabled(true);
    }
    if (auto* agent = Person->GetComponent<wf::NavMeshAgent>()) agent->SetEnabled(true);
}

void ChangeDestination::Reflect(wf::TypeBuilder<ChangeDestination>& t) {
    t.field("Person", &ChangeDestination::Person)
        .field("Destination", &ChangeDestination::Destination);
}
