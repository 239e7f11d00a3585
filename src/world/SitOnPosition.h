// A place the chosen character settles on (a bed): she plays "Sit" as soon as the seat starts,
// and when she walks into its volume she is stopped, moved onto the seat's own pose and sits.
// The seat then switches its own box volume off, so it works once.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Collider;
}  // namespace wf

class SitOnPosition : public wf::Behaviour {
public:
    static constexpr float kStopWait = 0.5f;
    static constexpr float kPlaceWait = 0.2f;
    static constexpr float kSitWait = 0.1f;

    // The playable characters, indexed by the chosen character.
    std::vector<wf::Ref<wf::GameObject>> Player;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<SitOnPosition>& t);

private:
    wf::GameObject* Chosen() const;
    wf::Sequence Settle(wf::Ref<wf::GameObject> character);
};
