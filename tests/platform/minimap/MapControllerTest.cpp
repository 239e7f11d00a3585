/*
 * Checks a minimap: a camera held above a followed object, drawn only when switched on, and
 * markers that can be taken off an object. Show sets a flag on the map's Animator and Follow names
 * the target; the camera acts on both in the next step, so tests step before reading it.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "platform/minimap/MapController.h"
#include "platform/minimap/MapMarker.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Task carries two markers, so switching off or removing must deal with all of them and not just
// the first. The camera starts disabled, so the controller has to turn it on.
const char* kMap = R"({ "objects": [
  { "name": "Girl", "id": "girl", "position": [3, 0, 4] },
  { "name": "Car", "id": "car", "position": [-20, 0, 10] },
  { "name": "Task", "id": "task", "position": [10, 0, 0],
    "components": [ { "type": "MapMarker" }, { "type": "MapMarker", "color": [1, 0, 0, 1] } ] },
  { "name": "Map", "id": "map",
    "components": [ { "type": "Animator", "controller": "Minimap" },
                    { "type": "MapController", "target": "@girl", "mapCamera": "@mapcamera:Camera",
                      "height": 50 } ],
    "children": [ { "name": "MapCamera", "id": "mapcamera",
                    "components": [ { "type": "Camera", "enabled": false } ] } ] }
] })";

class Minimap : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Map", kMap);
        map = MapController::Of(Obj("Map"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use map
        // without checking it.
        ASSERT_NE(map, nullptr);
        camera = Obj("Map/MapCamera")->GetComponent<Camera>();
    }
    MapController* map = nullptr;
    Camera* camera = nullptr;
};

TEST_F(Minimap, KeepsItsCameraOverTheFollowedObjectLookingDownNorthUp) {
    Step();
    // The target's x and z with the height of 50 as y: (3, 0, 4) gives (3, 50, 4).
    EXPECT_EQ(camera->transform().position(), vec3(3, 50, 4));
    EXPECT_NEAR(camera->transform().forward().y, -1, 1e-5);
    // The camera's own up direction points along +z, which puts north at the top of the map.
    EXPECT_NEAR((camera->transform().rotation() * vec3(0, 1, 0)).z, 1, 1e-5);
    Obj("Girl")->transform().SetPosition(vec3(5, 0, 6));
    Step();
    EXPECT_EQ(camera->transform().position(), vec3(5, 50, 6));
    map->Follow(Obj("Car"));
    Step();
    EXPECT_EQ(camera->transform().position(), vec3(-20, 50, 10));
}

TEST_F(Minimap, IsDrawnOnlyWhileItsAnimatorsShowIsTrue) {
    Step();
    EXPECT_FALSE(map->shown());
    EXPECT_FALSE(camera->enabled());
    EXPECT_FALSE(map->visible());
    map->Show(true);
    // The flag is set at once, while the camera and the animator's state are checked only after
    // stepping.
    EXPECT_TRUE(Obj("Map")->GetComponent<Animator>()->GetBool("show"));
    Step(2);
    EXPECT_TRUE(camera->enabled());
    EXPECT_TRUE(map->visible());
    EXPECT_TRUE(Obj("Map")->GetComponent<Animator>()->IsInState("MapShown"));
    map->Show(false);
    Step();
    EXPECT_FALSE(camera->enabled());
    // Switched on but with nothing to follow, there is nothing to centre on.
    map->Show(true);
    map->Follow(nullptr);
    Step();
    EXPECT_FALSE(camera->enabled());
    // A hidden map object is not drawn whatever its flag says.
    map->Follow(Obj("Girl"));
    // Brings the map back with a target and the flag still on, so that only the hidden object can
    // make visible false below.
    Step();
    Obj("Map")->SetActive(false);
    EXPECT_FALSE(map->visible());
}

TEST_F(Minimap, MarkersCanBeSwitchedOffOrRemoved) {
    GameObject* task = Obj("Task");
    MapMarker::SwitchOff(task);
    for (auto* m : task->GetComponents<MapMarker>()) EXPECT_FALSE(m->enabled());
    MapMarker::RemoveFrom(task);
    // The removal is checked after a step, and it has to work on markers that are already
    // disabled.
    Step();
    EXPECT_TRUE(task->GetComponents<MapMarker>().empty());
    EXPECT_NE(Obj("Task"), nullptr);  // the task point itself stays
    // Nothing to remove, or no object at all, is no error.
    MapMarker::RemoveFrom(task);
    MapMarker::RemoveFrom(nullptr);
    MapMarker::SwitchOff(nullptr);
}

}  // namespace
}  // namespace wf::test
