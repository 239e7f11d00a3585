// A screen-space canvas: the root of a UI tree. Its object's rect is the whole reference
// rectangle (1280x720 by default, scaled to the window by the app); widgets below it lay out
// inside it. Later canvases by sorting order draw, and take clicks, on top.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace wf {

class Canvas : public Behaviour {
public:
    static constexpr vec2 kReferenceSize{1280.0f, 720.0f};

    int sortingOrder = 0;
    vec2 referenceResolution = kReferenceSize;

    // The canvas a widget belongs to: the nearest on the object or its ancestors, or null.
    static Canvas* Of(const GameObject& object);

    static void Reflect(TypeBuilder<Canvas>& t);
};

}  // namespace wf
