/*
 * Builds a new shape from the current size on each call, so callers never share one.
 */
#include "engine/BoxCollider.h"

namespace wf {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size;
    return s;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.field("size", &BoxCollider::size);
}

}  // namespace wf
