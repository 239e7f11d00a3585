/*
 * Runs a timed stop when an object tagged "OtherPlayers" enters the trigger. The arrival is
 * remembered in a field that the sequence reads after its waits, and the sequence ends by handing
 * that object its next destination.
 */
#include "minigames/stopAndCatchCheat.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "world/NavMeshTest.h"

void stopAndCatchCheat::Reflect(wf::TypeBuilder<stopAndCatchCheat>& t) {
    t.field("Alert", &stopAndCatchCheat::Alert)
        .field("Range", &stopAndCatchCheat::Range)
        .field("Next", &stopAndCatchCheat::Next)
        .field("temp", &stopAndCatchCheat::temp);
}

void stopAndCatchCheat::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("OtherPlayers")) return;
    // Set before the sequence starts, because Stop turns and redirects whatever this field holds.
    temp = &other.gameObject();
    StartSequence(Stop());
}

wf::Sequence stopAndCatchCheat::Stop() {
    co_await wf::Wait(1);
    if (Alert) Alert->SetActive(true);
    // The point faces the class.
    if (temp) temp->transform().SetRotation(transform().rotation());
    // Counted from arrival, the alert shows at 1 s, the range at 6 s, both go at 11 s and the
    // handover comes at 12 s.
    co_await wf::Wait(5);
    if (Range) Range->SetActive(true);
    co_await wf::Wait(5);
    if (Alert) Alert->SetActive(false);
    if (Range) Range->SetActive(false);
    co_await wf::Wait(1);
    if (Next) Next->SetActive(true);
    // Without a Next, the walker keeps the destination it had.
    if (temp && Next)
        if (auto* walker = temp->GetComponent<NavMeshTest>()) walker->Destination = Next;
    gameObject().SetActive(false);
}
