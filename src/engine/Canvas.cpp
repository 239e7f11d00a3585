/*
 * Resolves a widget's canvas by a fresh ancestor lookup on each call, so no link is stored here.
 */
#include "engine/Canvas.h"

#include "engine/GameObject.h"

namespace wf {

Canvas* Canvas::Of(const GameObject& object) {
    return object.GetComponentInParent<Canvas>();
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder)
        .field("referenceResolution", &Canvas::referenceResolution);
}

}  // namespace wf
