// A house door with a lock: it opens for the player only in levels whose record lists it (the
// level controller unlocks it at the level start), and otherwise shows the door-locked panel
// while she stands at it. Other walking characters always get through.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class GameManager;

class MainDoor : public wf::Behaviour {
public:
    wf::Ref<wf::GameObject> HouseDoor;  // its animator has the bool "open"
    bool UnLocked = false;
    wf::Ref<GameManager> GM;
    std::vector<wf::Ref<wf::GameObject>> Enable_Obj;
    std::vector<wf::Ref<wf::GameObject>> Disable_Obj;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;
    void OnTriggerStay(wf::Collider& other) override;
    void OnTriggerExit(wf::Collider& other) override;

    void Enables();
    void Disables();

    static void Reflect(wf::TypeBuilder<MainDoor>& t);

private:
    void SetOpen(bool open);
    void ShowLockedPanel(bool on);
};
