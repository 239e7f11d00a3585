// The town and the 32 levels, loaded as MainScene includes them (levels refer to its objects).
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "support/Harness.h"

namespace {

using wf::GameObject;
using wf::MeshRenderer;
using wf::PrimitiveType;
using wf::vec3;

// The level roots are numbered from 0 to kLevels - 1. A test below also requires that no root
// exists at number kLevels, so adding a level means raising this count.
constexpr int kLevels = 32;

std::string LevelName(int n) {
    return fmt::format("Level{:02d}", n);
}

class TownSceneTest : public wf::test::EngineTest {
protected:
    // The whole level scene: level content refers to its shared objects (cameras, canvases).
    void SetUp() override {
        // No frame is stepped after loading, here or in the tests, so they examine the scene as it
        // was loaded, before any level has been started.
        ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
    }

    // Collects pointers without owning them; the objects belong to the engine. The visitor returns
    // true for every object so that the walk covers the whole scene.
    std::vector<GameObject*> AllObjects() {
        std::vector<GameObject*> all;
        engine.Walk([&](GameObject& o) {
            all.push_back(&o);
            return true;
        });
        return all;
    }

    // The path of the solid box (wall, furniture, shelf) a world point lies in; empty if none.
    std::string BoxAt(const vec3& p) {
        // The scene is searched again on each call, and the first box that holds the point gives
        // the answer. Objects without a mesh renderer, or with another primitive than a box, are
        // passed over.
        for (GameObject* o : AllObjects()) {
            auto* mesh = o->GetComponent<MeshRenderer>();
            if (!mesh || mesh->primitive != PrimitiveType::Box) continue;
            // In local space a box is a unit cube around its origin, so one test serves boxes of
            // any size and rotation. For a box scaled to 4 along x, a point 1.5 from its centre
            // has local x 0.375 and is inside; at 2 it has 0.5, on the face, which counts as
            // outside.
            const vec3 local = o->transform().InverseTransformPoint(p);
            if (std::abs(local.x) < 0.5f && std::abs(local.y) < 0.5f && std::abs(local.z) < 0.5f)
                return o->Path();
        }
        return {};
    }
};

TEST_F(TownSceneTest, EveryLevelRootIsInactiveWithAStartAndATaskList) {
    for (int n = 0; n < kLevels; ++n) {
        SCOPED_TRACE(LevelName(n));
        GameObject* root = Obj(LevelName(n));
        ASSERT_NE(root, nullptr);
        // Levels must be top-level objects and start switched off, and each needs children named
        // "Start" and "Tasks".
        EXPECT_EQ(root->parent(), nullptr);
        EXPECT_FALSE(root->activeSelf());
        EXPECT_NE(root->FindChild("Start"), nullptr);
        EXPECT_NE(root->FindChild("Tasks"), nullptr);
    }
    // The first number past the end must find nothing, which catches a level added to the scene
    // without raising kLevels.
    EXPECT_EQ(Obj(LevelName(kLevels)), nullptr);
}

TEST_F(TownSceneTest, EveryWallHasAMeshAndTheTownHasWalls) {
    int walls = 0;
    for (GameObject* o : AllObjects()) {
        if (!o->CompareTag("Wall")) continue;
        ++walls;
        EXPECT_NE(o->GetComponent<MeshRenderer>(), nullptr) << o->Path();
    }
    // Without this count the loop above would pass in a scene that has no tagged walls at all. The
    // named walls below then check the tag in the house, the school and the library's lift.
    EXPECT_GT(walls, 0);
    for (const char* path :
         {"Town/House/LivingRoom/WallNorth1", "Town/School/Building/OuterWalls/South1",
          "Town/School/Building/Library/Elevator/WallWest"}) {
        GameObject* o = Obj(path);
        ASSERT_NE(o, nullptr) << path;
        EXPECT_TRUE(o->CompareTag("Wall")) << path;
    }
}

// Later issues find their places by path; a renamed group would leave them looking at nothing.
TEST_F(TownSceneTest, PlacesAreFoundByPath) {
    for (const char* path : {"Town/House/LivingRoom/Bookshelf",
                             "Town/House/Kitchen",
                             "Town/House/DiningRoom/Table",
                             "Town/House/Bedroom/Bed",
                             "Town/House/Bathroom/Bathtub",
                             "Town/House/ParentsBedroom",
                             "Town/House/Garage",
                             "Town/House/Garden/Kennel",
                             "Town/Street/CrossingHouse",
                             "Town/Street/CrossingSchool/TrafficLightNorth",
                             "Town/Street/SchoolDropOff",
                             "Town/School/Gate",
                             "Town/School/Building/Corridor",
                             "Town/School/Building/Classroom/Projector",
                             "Town/School/Building/Library/Elevator",
                             "Town/School/Building/Hall/Stage",
                             "Town/School/Building/CanteenKitchen",
                             "Town/SportsGround/BasketballCourt/Hoop",
                             "Town/SportsGround/FootballPitch/GoalNorth",
                             "Town/SportsGround/RunningTrack/Hurdles",
                             "Town/PizzaPlace/Kitchen/Oven",
                             "Town/Shop/DressRacks",
                             "Town/Park/DogArea"}) {
        // EXPECT keeps the loop going, so a single run reports every path that no longer resolves.
        EXPECT_NE(Obj(path), nullptr) << path;
    }
}

// A start inside a wall or a piece of furniture leaves the girl stuck from the first frame.
TEST_F(TownSceneTest, StartsAreInTownOnTheFloorAndInFreeSpace) {
    for (int n = 0; n < kLevels; ++n) {
        SCOPED_TRACE(LevelName(n));
        GameObject* start = Obj(LevelName(n) + "/Start");
        ASSERT_NE(start, nullptr);
        const vec3 p = start->transform().position();
        EXPECT_LE(std::abs(p.x), 150.0f);
        EXPECT_LE(std::abs(p.z), 150.0f);
        // The start may lie at most 0.15 above the ground, which leaves room for a small clearance
        // but not for a start on top of furniture.
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 0.15f);
        // Fifteen points stand in for her body: the centre and four points 0.25 around it, at
        // three heights above the start. With a start at y 0.1 the lowest are at y 0.4. BoxAt
        // returns a path, so a failure names the object in the way.
        for (float height : {0.3f, 0.9f, 1.4f})
            for (vec3 offset : {vec3(0, 0, 0), vec3(0.25f, 0, 0), vec3(-0.25f, 0, 0),
                                vec3(0, 0, 0.25f), vec3(0, 0, -0.25f)})
                EXPECT_EQ(BoxAt(p + offset + vec3(0, height, 0)), "") << "at height " << height;
    }
}

TEST_F(TownSceneTest, TheTownFitsInItsSquare) {
    for (GameObject* o : AllObjects()) {
        // Groups and other objects without a mesh are exempt. For the rest it is the position that
        // is limited, not the extent of the mesh.
        if (!o->GetComponent<MeshRenderer>()) continue;
        const vec3 p = o->transform().position();
        EXPECT_TRUE(std::abs(p.x) <= 150.0f && std::abs(p.z) <= 150.0f && p.y >= -0.5f &&
                    p.y <= 12.0f)
            << o->Path();
    }
}

}  // namespace
