/*
 * Matches the entering object's name against two configured winners and runs the same timed
 * coroutine for either, with that winner's own scenery lists and destination. Objects with other
 * names are ignored. Receive plays the animation 1 s after entry, switches the scenery at 1.5 s
 * and sets the new destination at 2.5 s.
 */
#include "minigames/PrizeTake.h"

#include <utility>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "world/NavMeshTest.h"

void PrizeTake::Reflect(wf::TypeBuilder<PrizeTake>& t) {
    t.field("name2", &PrizeTake::name2)
        .field("name3", &PrizeTake::name3)
        .field("dest2", &PrizeTake::dest2)
        .field("dest3", &PrizeTake::dest3)
        .field("EnableObjects2", &PrizeTake::EnableObjects2)
        .field("DisableObjects2", &PrizeTake::DisableObjects2)
        .field("EnableObjects3", &PrizeTake::EnableObjects3)
        .field("DisableObjects3", &PrizeTake::DisableObjects3)
        .field("Anim", &PrizeTake::Anim)
        .field("temp", &PrizeTake::temp);
}

void PrizeTake::OnTriggerEnter(wf::Collider& other) {
    wf::GameObject& who = other.gameObject();
    // name3 is tested first, so it takes precedence if both names are equal.
    if (who.name == name3) {
        temp = &who;
        StartSequence(Receive(temp, EnableObjects3, DisableObjects3, dest3));
    } else if (who.name == name2) {
        temp = &who;
        StartSequence(Receive(temp, EnableObjects2, DisableObjects2, dest2));
    }
}

// Parameters are taken by value because the coroutine outlives the call that starts it: the winner
// stays fixed across the waits even if another entry overwrites temp.
wf::Sequence PrizeTake::Receive(wf::Ref<wf::GameObject> winner,
                                std::vector<wf::Ref<wf::GameObject>> on,
                                std::vector<wf::Ref<wf::GameObject>> off,
                                wf::Ref<wf::GameObject> dest) {
    co_await wf::Wait(1);
    if (winner && Anim)
        if (auto* animator = winner->GetComponent<wf::Animator>()) animator->Play(Anim->name);
    co_await wf::Wait(0.5);
    for (auto& o : on)
        if (o) o->SetActive(true);
    for (auto& o : off)
        if (o) o->SetActive(false);
    co_await wf::Wait(1);
    if (winner)
        if (auto* walker = winner->GetComponent<NavMeshTest>()) walker->Destination = dest;
}
