// The minimap's overlay, drawn by the UI renderer over the map camera's viewport.
#include <algorithm>

#include <glm/glm.hpp>

#include "app/Gl.h"
#include "app/Renderer.h"
#include "app/UiRenderer.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/minimap/MapController.h"
#include "platform/minimap/MapMarker.h"

namespace wf {

// Gathers the visible maps and live markers once, then draws for each map its frame, the markers
// and last the target. With no window area or no visible map it returns before touching any GL
// state.
void UiRenderer::DrawMinimaps(Engine& engine, int width, int height) {
    if (width <= 0 || height <= 0) return;
    std::vector<MapController*> maps;
    for (MapController* map : engine.FindObjectsOfType<MapController>())
        if (map->visible()) maps.push_back(map);
    if (maps.empty()) return;
    std::vector<MapMarker*> markers;
    for (MapMarker* marker : engine.FindObjectsOfType<MapMarker>())
        if (marker->isActiveAndEnabled() && !marker->destroyPending()) markers.push_back(marker);

    screen_ = vec2(static_cast<float>(width), static_cast<float>(height));
    view_ = CanvasView::Fit(screen_);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque background stays opaque: 0.6 over 1 gives 0.6 +
    // 0.4 = 1, where the colour factors would give 0.36 + 0.4 = 0.76.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const MapController* map : maps) {
        const Camera& camera = *map->mapCamera;
        const vec4 r = glm::clamp(camera.rect, vec4(0), vec4(1));
        const vec2 min(r.x * screen_.x, r.y * screen_.y);
        // The rect is x, y, width, height in fractions of the window. (0.75, 0.7, 0.3, 0.25) at
        // 1280x720 runs from (960, 504) to (1280, 684), cut at the window's edge.
        const vec2 max(std::min(r.x + r.z, 1.0f) * screen_.x,
                       std::min(r.y + r.w, 1.0f) * screen_.y);
        const vec2 size = max - min;
        // Skipping slivers also keeps a zero height out of the aspect ratio below.
        if (size.x < 4 || size.y < 4) continue;
        const glm::mat4 viewProj =
            Renderer::ProjectionMatrix(camera, size.x / size.y) * Renderer::ViewMatrix(camera);
        // Window pixels of a world point, kept inside the frame.
        auto place = [&](vec3 world, float margin) {
            const vec4 clip = viewProj * vec4(world, 1);
            // A point level with or behind the camera has no usable projection, so it goes to the
            // centre.
            vec2 ndc = clip.w > 1e-4f ? vec2(clip) / clip.w : vec2(0);
            const vec2 half = size * 0.5f;
            // Not below zero, or the clamp's bounds would cross. With a 200 pixel side and margin
            // 8, room is 92: ndc 1.5 moves from 150 to 92, 8 pixels inside the edge.
            const vec2 room = glm::max(half - vec2(margin), vec2(0));
            vec2 p = ndc * half;
            p = glm::clamp(p, -room, room);
            return min + half + p;
        };
        auto dot = [&](vec2 centre, float diameter, vec4 color) {
            Shape s;
            s.min = centre - vec2(diameter * 0.5f);
            s.max = centre + vec2(diameter * 0.5f);
            s.color = color;
            s.shape = 2;
            DrawShape(s);
        };
        // The frame: four bars round the picture.
        const float edge = std::max(2.0f, 3 * view_.scale);
        const vec4 frame(0.12f, 0.1f, 0.16f, 0.9f);
        auto bar = [&](vec2 a, vec2 b) {
            Shape s;
            s.min = a;
            s.max = b;
            s.color = frame;
            DrawShape(s);
        };
        // These two bars take the corners and the side bars stop short of them, since overlapping
        // translucent bars would show darker there.
        bar(min - vec2(edge), vec2(max.x + edge, min.y));
        bar(vec2(min.x - edge, max.y), max + vec2(edge));
        bar(vec2(min.x - edge, min.y), vec2(min.x, max.y));
        bar(vec2(max.x, min.y), vec2(max.x + edge, max.y));
        for (const MapMarker* marker : markers) {
            const float d = std::max(marker->size, 2.0f) * view_.scale;
            const vec3 at = marker->transform().position();
            const Color& c = marker->color;
            // Both dots use the coloured one's margin, so they stay concentric when clamped to the
            // edge.
            dot(place(at, d * 0.5f + 1), d + 4 * view_.scale, vec4(0, 0, 0, 0.6f * c.a));
            dot(place(at, d * 0.5f + 1), d, vec4(c.r, c.g, c.b, c.a));
        }
        if (map->target) {
            const vec2 centre = place(map->target->transform().position(), 8);
            dot(centre, 14 * view_.scale, vec4(0.1f, 0.1f, 0.1f, 0.9f));
            dot(centre, 10 * view_.scale, vec4(1, 1, 1, 1));
        }
    }
    glDisable(GL_BLEND);
}

}  // namespace wf
