#include "world/NextDestination.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "world/NavMeshTest.h"

void NextDestination::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("OtherPlayers")) return;
    temp = &other.gameObject();
    StartSequence(SendOn());
}

// Sends whoever arrived last: a second character entering during the wait takes the first's
// place, as the waypoint holds one character.
wf::Sequence NextDestination::SendOn() {
    co_await wf::Wait(delay);
    if (temp && Next) {
        if (auto* walker = temp->GetComponent<NavMeshTest>()) walker->Destination = Next;
    }
    if (!Notoff) gameObject().SetActive(false);
    if (Next) Next->SetActive(true);
}

void NextDestination::Reflect(wf::TypeBuilder<NextDestination>& t) {
    t.field("Next", &NextDestination::Next)
        .field("temp", &NextDestination::temp)
        .field("delay", &NextDestination::delay)
        .field("Notoff", &NextDestination::Notoff);
}
