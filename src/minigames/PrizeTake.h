// The stage at the prize ceremony: each winner arriving, known by the name of their object,
// receives the prize with an animation, the scenery moves on a step, and the winner walks on.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
struct AnimationClip;
}  // namespace wf

class PrizeTake : public wf::Behaviour {
public:
    std::string name2, name3;
    wf::Ref<wf::GameObject> dest2, dest3;
    std::vector<wf::Ref<wf::GameObject>> EnableObjects2, DisableObjects2;
    std::vector<wf::Ref<wf::GameObject>> EnableObjects3, DisableObjects3;
    const wf::AnimationClip* Anim = nullptr;  // its name is the receiving state
    wf::Ref<wf::GameObject> temp;

    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<PrizeTake>& t);

private:
    wf::Sequence Receive(wf::Ref<wf::GameObject> winner, std::vector<wf::Ref<wf::GameObject>> on,
                         std::vector<wf::Ref<wf::GameObject>> off, wf::Ref<wf::GameObject> dest);
};
