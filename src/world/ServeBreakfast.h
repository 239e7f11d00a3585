// The place where the carried tray is served: at once the tray on the table appears, the
// carried one and an item vanish, and the next errand comes on. The girl keeps her carrying
// pose until a later errand ends it.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}

class ServeBreakfast : public wf::Behaviour {
public:
    wf::Ref<wf::GameObject> Player;
    wf::Ref<wf::GameObject> EnableTray;
    wf::Ref<wf::GameObject> DisbaleTray;
    wf::Ref<wf::GameObject> ItemOff;
    wf::Ref<wf::GameObject> Next;

    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<ServeBreakfast>& t);
};
