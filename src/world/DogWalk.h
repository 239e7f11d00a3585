// The dog's endless walk between its places: each time it reaches one (a volume tagged
// "DogWalk") it stands idle, is given the next place in the cycle and sets off running two
// seconds later. Its walker only steers (its `dog` flag); the clips are played here.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Collider;
struct AnimationClip;
}  // namespace wf

class DogWalk : public wf::Behaviour {
public:
    static constexpr float kRestSeconds = 2;

    wf::Ref<wf::GameObject> Dog;  // with a NavMeshTest (dog set) and an Animation
    std::vector<wf::Ref<wf::GameObject>> WalkPlaces;  // visited in a cycle
    const wf::AnimationClip* idle = nullptr;
    const wf::AnimationClip* run = nullptr;
    int i = 0;  // index of the current place

    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<DogWalk>& t);

private:
    void CrossFade(const wf::AnimationClip* clip);
    wf::Sequence RunOn();
};
