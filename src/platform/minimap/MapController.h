// The minimap: a top-down camera kept over one followed object, drawn in a corner of the screen
// while the map is shown. Whether it is shown is the boolean "show" of the animator on the map's
// object (the map's own flag when it has none); the front end draws the frame, the markers
// (MapMarker) and the followed object over the camera's picture.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
class Camera;
}  // namespace wf

class MapController : public wf::Behaviour {
public:
    static constexpr const char* kShowParameter = "show";

    // The object the map is centred on.
    wf::Ref<wf::GameObject> target;
    wf::Ref<wf::Camera> mapCamera;
    float height = 60;  // metres above the followed object

    void Follow(wf::GameObject* object);
    void Show(bool on);
    bool shown() const;
    // Shown, active and with a camera to draw: what the front end draws.
    bool visible() const;

    // The map controller of a map object (on it or below it), or null.
    static MapController* Of(wf::GameObject* map);

    void LateUpdate() override;

    static void Reflect(wf::TypeBuilder<MapController>& t);

private:
    bool show_ = false;
};
