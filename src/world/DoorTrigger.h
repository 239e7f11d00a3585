// The volume in front of a scripted Door: the player or another walking character opens it on
// the way in, and it closes a second after they step out. Only the player switches scenery.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class Door;

class DoorTrigger : public wf::Behaviour {
public:
    static constexpr float kCloseDelay = 1;

    wf::Ref<::Door> Door;
    std::vector<wf::Ref<wf::GameObject>> Obj_Enables;
    std::vector<wf::Ref<wf::GameObject>> Obj_Disables;

    void OnTriggerEnter(wf::Collider& other) override;
    void OnTriggerExit(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<DoorTrigger>& t);

private:
    // Reached by a delayed call. A close once scheduled always runs, even if someone came back
    // in meanwhile: the door then stays shut until the next entry.
    void CLose();
};
