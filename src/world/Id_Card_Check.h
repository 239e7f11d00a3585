// The identity-card check that ends a level: switched on by the errand before it, it takes the
// controls away, has the checker play her animation, shows the card and then its marks one by
// one, and wins the level.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class Animator;
class GameObject;
struct AnimationClip;
}  // namespace wf

class Id_Card_Check : public wf::Behaviour {
public:
    static constexpr double kCardSeconds = 1;

    std::vector<wf::Ref<wf::GameObject>> counts;
    float timeBetween = 1;
    wf::Ref<wf::Animator> MamAnimator;
    wf::Ref<wf::GameObject> Card;
    const wf::AnimationClip* anim = nullptr;

    void Start() override;

    static void Reflect(wf::TypeBuilder<Id_Card_Check>& t);

private:
    wf::Sequence Check();
};
