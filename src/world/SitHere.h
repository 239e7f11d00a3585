// A seat the player drops onto at once (a desk chair for homework): the controls go, she is put
// on SitPosition and plays the `anim` state. There is no way back up here: whatever comes next
// is switched on by other components.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
class Collider;
struct AnimationClip;
}  // namespace wf
class GameManager;

class SitHere : public wf::Behaviour {
public:
    const wf::AnimationClip* anim = nullptr;  // its name is the state to play
    wf::Ref<GameManager> GM;                  // found at start
    wf::Ref<wf::GameObject> SitPosition;      // the seat pose

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<SitHere>& t);
};
