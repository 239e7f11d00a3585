// The inner twin of OutsideDoor: it lets the player through the same way, with the door's
// "openIn" animation, and opens for nobody else.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class Animator;
class GameObject;
}  // namespace wf
class GameManager;

class InsideDoor : public wf::Behaviour {
public:
    std::vector<wf::Ref<wf::GameObject>> Enables;
    std::vector<wf::Ref<wf::GameObject>> Disables;
    wf::Ref<wf::Animator> DoorAnim;
    wf::Ref<wf::GameObject> ObjPosition;
    wf::Ref<wf::GameObject> Player;
    wf::Ref<GameManager> GM;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    void EnableObjects();
    void DisableObjects();

    static void Reflect(wf::TypeBuilder<InsideDoor>& t);
};
