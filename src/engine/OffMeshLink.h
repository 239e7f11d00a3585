// A crossing for navigation agents between two places that no floor joins (a lift between two
// floors, a gap to jump): agents whose path uses it are carried straight from one end to the
// other. It is read when the navigation mesh is built (scene load); both ends must lie on the
// mesh then.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {

class GameObject;

class OffMeshLink : public Behaviour {
public:
    Ref<GameObject> startTransform;  // empty: this object
    Ref<GameObject> endTransform;
    bool biDirectional = true;
    float radius = 0.5f;  // how near the mesh each end must be

    static void Reflect(TypeBuilder<OffMeshLink>& t);
};

}  // namespace wf
