// How the 1280x720 reference canvas sits in the window: scaled with the screen by the smaller
// of the two ratios and centred, so nothing is cut off and nothing is stretched. Window pixels
// here have their origin at the bottom-left and y up, like canvas pixels.
#pragma once

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Math.h"

namespace wf {

struct CanvasView {
    vec2 offset{0.0f};
    float scale = 1;

    static CanvasView Fit(vec2 window) {
        CanvasView v;
        const vec2 ref = Canvas::kReferenceSize;
        v.scale = std::max(std::min(window.x / ref.x, window.y / ref.y), 1e-4f);
        v.offset = (window - ref * v.scale) * 0.5f;
        return v;
    }
    vec2 ToWindow(vec2 reference) const { return offset + reference * scale; }
    vec2 ToReference(vec2 window) const { return (window - offset) / scale; }

    // A canvas with its own reference resolution covers the same part of the window.
    static vec2 CanvasToReference(const Canvas& canvas, vec2 p) {
        return p * Canvas::kReferenceSize / glm::max(canvas.referenceResolution, vec2(1e-4f));
    }
};

}  // namespace wf
