// A one-off change of scenery behind the black fade: the player entering starts the fade, and a
// second later (in the dark) the lists are switched and this volume removes itself.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
class Collider;
}  // namespace wf
class GameManager;

class ChangePosition : public wf::Behaviour {
public:
    static constexpr float kDelay = 1;

    wf::Ref<GameManager> GM;  // found at start
    std::vector<wf::Ref<wf::GameObject>> Enables;
    std::vector<wf::Ref<wf::GameObject>> Disables;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;
    // Runs kDelay after the entry.
    void Delay();
    void Enable();
    void Disable();

    static void Reflect(wf::TypeBuilder<ChangePosition>& t);
};
