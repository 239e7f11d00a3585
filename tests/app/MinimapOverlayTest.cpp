// The minimap drawn by the front end: the map camera's picture in its corner, the followed
// object in the middle, markers where they are, and those off the map pinned to its edge.
#include <cstdlib>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "WindowSupport.h"
#include "engine/GameObject.h"
#include "platform/minimap/MapController.h"

namespace wf::test {
namespace {

// The map fills the top-left quarter (160x90 px) from 50 m above the girl; the main camera
// clears to blue. A red marker 10 m east of her, a yellow one far off to the west.
const char* kMapScene = R"({ "scene": "MapDraw", "objects": [
  { "name": "Cam", "components": [ { "type": "Camera", "clearColor": [0, 0, 1, 1] } ] },
  { "name": "Girl", "id": "girl", "position": [0, 0, 0] },
  { "name": "Near", "position": [10, 0, 0],
    "components": [ { "type": "MapMarker", "color": [1, 0, 0, 1], "size": 40 } ] },
  { "name": "Far", "position": [-500, 0, 0],
    "components": [ { "type": "MapMarker", "color": [1, 1, 0, 1], "size": 40 } ] },
  { "name": "Map",
    "components": [ { "type": "MapController", "target": "@girl", "mapCamera": "@mapcam:Camera",
                      "height": 50 } ],
    "children": [ { "name": "MapCam", "id": "mapcam",
                    "components": [ { "type": "Camera", "depth": 5, "fieldOfView": 60,
                                      "rect": [0, 0.5, 0.5, 0.5], "clearColor": [0, 1, 0, 1] } ] } ] }
] })";

class MinimapOverlay : public WindowTest {
protected:
    static bool Near(Pixels::Rgba p, int r, int g, int b, int tolerance = 40) {
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
               std::abs(p.b - b) <= tolerance;
    }
    static std::string Show(Pixels::Rgba p) {
        std::ostringstream s;
        s << "(" << p.r << ", " << p.g << ", " << p.b << ")";
        return s.str();
    }
};

TEST_F(MinimapOverlay, DrawsTheMapWithItsMarkersOnlyWhileShown) {
    LoadInline("MapDraw", kMapScene);
    auto* map = MapController::Of(Obj("Map"));
    map->Show(true);
    if (!Open()) return;
    Ticks(2);
    Pixels px = front->Capture();
    // The map's picture in the top-left quarter, the main view elsewhere.
    EXPECT_TRUE(Near(px.At(40, 70), 0, 255, 0)) << Show(px.At(40, 70));
    EXPECT_TRUE(Near(px.At(240, 130), 0, 0, 255)) << Show(px.At(240, 130));
    // 10 m east of the centre: 50 m up with a 60 degree view is 28.9 m to the top edge, so the
    // marker sits 10 / (28.9 * 16 / 9) of the half width (80 px) right of the middle.
    EXPECT_TRUE(Near(px.At(96, 45), 255, 0, 0)) << Show(px.At(96, 45));
    // The far marker waits on the left edge of the map, level with the middle.
    EXPECT_TRUE(Near(px.At(7, 45), 255, 255, 0)) << Show(px.At(7, 45));
    // The followed girl is a white dot in the middle.
    EXPECT_TRUE(Near(px.At(80, 45), 255, 255, 255)) << Show(px.At(80, 45));

    map->Show(false);
    Ticks(2);
    px = front->Capture();
    EXPECT_TRUE(Near(px.At(40, 70), 0, 0, 255)) << Show(px.At(40, 70));
    EXPECT_TRUE(Near(px.At(96, 45), 0, 0, 255)) << Show(px.At(96, 45));
}

}  // namespace
}  // namespace wf::test
