/*
 * Hands the link's two ends, direction flag and radius to the type builder under their member
 * names.
 */
#include "engine/OffMeshLink.h"

namespace wf {

void OffMeshLink::Reflect(TypeBuilder<OffMeshLink>& t) {
    t.field("startTransform", &OffMeshLink::startTransform)
        .field("endTransform", &OffMeshLink::endTransform)
        .field("biDirectional", &OffMeshLink::biDirectional)
        .field("radius", &OffMeshLink::radius);
}

}  // namespace wf
