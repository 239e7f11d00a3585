/*
 * Each entry tagged "DogWalk" advances i, hands the dog's walker the place at the new index and
 * fades to idle, and RunOn fades to run later. The new target is set at once; only the clip waits
 * for the rest to end.
 */
#include "world/DogWalk.h"

#include "engine/Animation.h"
#include "engine/Assets.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "world/NavMeshTest.h"

void DogWalk::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("DogWalk")) return;
    CrossFade(idle);
    // Three places give last = 2, so i goes 0, 1, 2, 0. An empty list gives last = -1: i becomes 0
    // and the walker keeps its old target.
    const int last = static_cast<int>(WalkPlaces.size()) - 1;
    // An index outside the list (edited by hand) starts the cycle over rather than overrun it.
    i = (i < 0 || i >= last) ? 0 : i + 1;
    if (Dog && last >= 0) {
        if (auto* walker = Dog->GetComponent<NavMeshTest>())
            walker->Destination = WalkPlaces[static_cast<size_t>(i)];
    }
    StartSequence(RunOn());
}

wf::Sequence DogWalk::RunOn() {
    co_await wf::Wait(kRestSeconds);
    CrossFade(run);
}

// Does nothing without a dog, a clip or an Animation, so either clip may be left unset.
void DogWalk::CrossFade(const wf::AnimationClip* clip) {
    if (!Dog || !clip) return;
    if (auto* animation = Dog->GetComponentInChildren<wf::Animation>(true))
        animation->CrossFade(clip->name);
}

void DogWalk::Reflect(wf::TypeBuilder<DogWalk>& t) {
    t.field("Dog", &DogWalk::Dog)
        .field("WalkPlaces", &DogWalk::WalkPlaces)
        .field("idle", &DogWalk::idle)
        .field("run", &DogWalk::run)
        .field("i", &DogWalk::i);
}
