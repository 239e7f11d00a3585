// Starts a character's walk when its object is switched on: the usual way a level sends a
// family member or teacher somewhere as a step of its story.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}

class ChangeDestination : public wf::Behaviour {
public:
    wf::Ref<wf::GameObject> Person;       // carries a NavMeshAgent and a NavMeshTest
    wf::Ref<wf::GameObject> Destination;  // its transform is the target

    void Start() override;

    static void Reflect(wf::TypeBuilder<ChangeDestination>& t);
};
