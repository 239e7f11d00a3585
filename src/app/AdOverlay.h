// What the simulated advert networks put on the window: a full-screen advert as a dark panel with
// its countdown and a close button, and the banners at the top right in their sizes. Laid out in
// reference-canvas pixels (1280x720, y up), like the canvases beneath.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace adnet {
class AdSimulation;
}

namespace wf {

struct OverlayBox {
    Rect rect;
    vec4 color{0.0f};
    float radius = 0;
    std::string text;
    float textSize = 0;  // reference pixels; no text when 0
    vec4 textColor{1.0f};
};

class AdOverlay {
public:
    static constexpr float kMargin = 8;

    static std::vector<OverlayBox> Layout(const adnet::AdSimulation& ads);
    static Rect CloseButton();
    // A left click at `pointer` (reference pixels): true if a full-screen advert took it, so the
    // game beneath must not see it. On the close button it closes the advert.
    static bool Click(adnet::AdSimulation& ads, vec2 pointer);
};

}  // namespace wf
