/*
 * Tests navigation from the agent down to the mesh. The fixture loads small scenes, gives a
 * NavMeshAgent a destination and steps the engine, checking where it walks and stops. The
 * parameterized cases decide which scene objects count as ground. Further down, NavMesh is built
 * directly to check its two stores: recent builds held in memory for the whole process, and files
 * in a cache folder. Those tests call ForgetBuilds first, since a build left by an earlier test
 * would otherwise be reused. Meshes are compared by surveying many paths across them.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/TempDir.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavigationSystem.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// A 40 m square floor with a 6 m x 6 m building in the middle; the walker starts south of it.
const char* kBlock = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "size": [40, 1, 40] } ] },
  { "name": "Building", "position": [0, 1.5, 0],
    "components": [ { "type": "BoxCollider", "size": [6, 3, 6] } ] },
  { "name": "Walker", "position": [0, 0, -8],
    "components": [ { "type": "NavMeshAgent", "stoppingDistance": 0.5 } ] }
] })";

// Straight across the building from the walker's start at z = -8, so the direct line is 16 m and
// blocked.
const vec3 kGoal(0, 0, 8);

class Navigation : public EngineTest {
protected:
    void LoadBlock() {
        LoadInline("Block", kBlock);
        agent = Obj("Walker")->GetComponent<NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
    }
    vec3 Pos() { return agent->transform().position(); }
    // Distance on the ground plane; height is left out so that small differences in y do not count
    // against the stopping distance.
    float Flat(const vec3& a, const vec3& b) {
        return glm::distance(vec2(a.x, a.z), vec2(b.x, b.z));
    }
    NavigationSystem& nav() { return *engine.GetSystem<NavigationSystem>(); }

    // Set by LoadBlock and replaced on each call. Pos() reads through it, so a test that loads
    // another scene has to set it before asking for a position.
    NavMeshAgent* agent = nullptr;
};

TEST_F(Navigation, WalksAroundTheBuildingAndStopsWithinItsStoppingDistance) {
    LoadBlock();
    EXPECT_TRUE(log.Contains(
        "Navigation mesh built: " + std::to_string(nav().mesh().polygonCount()) + " polygons in " +
        fmt::format("{:.1f}", nav().lastBuildMilliseconds()) + " ms"));
    ASSERT_TRUE(agent->SetDestination(kGoal));
    // The path is there at once, and it goes round the building, not through it.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    // The shortest way round the corners is 5.83 + 6 + 5.83 = 17.66 m even with no clearance for
    // the agent's width, so a length of 17 m or less would mean a path through the building.
    EXPECT_GT(agent->remainingDistance(), 17.0f);
    EXPECT_LT(agent->remainingDistance(), 24.0f);

    float walked = 0;
    vec3 last = Pos();
    int frames = 0;
    // The agent has no velocity before its first step, hence the exception for frame 0. After that
    // the loop ends when the agent stops, or after 1200 frames if it never does.
    for (; frames < 60 * 20 && (frames == 0 || glm::length(agent->velocity()) > 0); ++frames) {
        Step();
        const vec3 p = Pos();
        // The building covers -3 to 3 on both axes, so one coordinate beyond 3 is enough to be
        // outside.
        ASSERT_TRUE(std::abs(p.x) > 3 || std::abs(p.z) > 3)
            << "inside the building at (" << p.x << ", " << p.z << ") on frame " << frames;
        EXPECT_NEAR(p.y, 0, 0.01f);  // on the floor
        walked += glm::distance(p, last);
        last = p;
    }
    EXPECT_LT(frames, 60 * 20) << "never stopped";
    EXPECT_LE(Flat(Pos(), kGoal), 0.5f + 0.05f);
    // Stopping 0.5 m early still leaves over 17 m of the way round, while a walk straight through
    // would come to about 15.5 m.
    EXPECT_GT(walked, 16.5f);  // the straight line through the building is 16 m
    EXPECT_LE(agent->remainingDistance(), 0.55f);
    // Facing its way: it came round a side and ended heading north-ish.
    EXPECT_GT(agent->transform().forward().z, 0.3f);

    // Walkers give the same destination every frame: a finished walk stays finished.
    const vec3 stoppedAt = Pos();
    // Setting the destination again must not restart an agent that already stands within its
    // stopping distance, or it would creep forward a little every frame.
    for (int i = 0; i < 60; ++i) {
        agent->SetDestination(kGoal);
        Step();
    }
    EXPECT_LT(glm::distance(Pos(), stoppedAt), 0.01f);
    EXPECT_EQ(glm::length(agent->velocity()), 0.0f);
}

TEST_F(Navigation, ADisabledAgentStandsStillAndGoesOnWhenEnabled) {
    LoadBlock();
    agent->SetDestination(kGoal);
    Run(1.0);
    const vec3 held = Pos();
    ASSERT_GT(glm::distance(held, vec3(0, 0, -8)), 1.0f);

    agent->SetEnabled(false);
    Run(2.0);
    // Compared exactly: a disabled agent must not drift at all. It gives up its path and velocity
    // but keeps the destination, which is what lets it resume.
    EXPECT_EQ(Pos(), held);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->velocity(), vec3(0.0f));
    EXPECT_EQ(agent->destination(), kGoal);

    agent->SetEnabled(true);
    // The path is planned anew by SetEnabled itself, before any frame has run.
    EXPECT_TRUE(agent->hasPath());
    Run(10.0);
    EXPECT_LE(Flat(Pos(), kGoal), 0.55f);
}

TEST_F(Navigation, ADestinationGivenWhileDisabledIsWalkedToOnceEnabled) {
    LoadBlock();
    agent->SetEnabled(false);
    // False says that no path was made, yet the destination is remembered and walked to after
    // enabling.
    EXPECT_FALSE(agent->SetDestination(kGoal));
    Run(1.0);
    EXPECT_EQ(Pos(), vec3(0, 0, -8));
    agent->SetEnabled(true);
    Run(12.0);
    EXPECT_LE(Flat(Pos(), kGoal), 0.55f);
}

TEST_F(Navigation, NothingMovesAtTimeScaleZero) {
    LoadBlock();
    engine.time().timeScale = 0;
    // Planning does not depend on game time, so the path is found even though nothing may move.
    // Position and facing are then compared exactly.
    ASSERT_TRUE(agent->SetDestination(kGoal));
    const quat facing = agent->transform().rotation();
    Run(2.0);
    EXPECT_EQ(Pos(), vec3(0, 0, -8));
    EXPECT_EQ(agent->transform().rotation(), facing);

    engine.time().timeScale = 1;
    Run(0.5);
    EXPECT_GT(glm::distance(Pos(), vec3(0, 0, -8)), 0.3f);
}

TEST_F(Navigation, IsStoppedHoldsTheAgentAndKeepsItsPath) {
    LoadBlock();
    agent->SetDestination(kGoal);
    Run(1.0);
    agent->isStopped = true;
    Step(30);  // braking is immediate: it holds where it is
    const vec3 held = Pos();
    Run(1.0);
    EXPECT_EQ(Pos(), held);
    // Unlike disabling, isStopped keeps the path, so remainingDistance stays meaningful and
    // clearing the flag is enough to go on.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(agent->remainingDistance(), 5.0f);
    agent->isStopped = false;
    Run(10.0);
    EXPECT_LE(Flat(Pos(), kGoal), 0.55f);
}

TEST_F(Navigation, MovingTheObjectByCodeTeleportsTheAgent) {
    LoadBlock();
    agent->SetDestination(kGoal);
    Run(0.5);
    agent->transform().SetPosition(vec3(10, 0, 6));  // placed by a level, mid-walk
    Step();
    // The step that notices the move may also walk a little from the new place, hence 0.2 m rather
    // than an exact match. The destination survives the teleport, and the walk goes on from there.
    EXPECT_LT(Flat(Pos(), vec3(10, 0, 6)), 0.2f);
    Run(10.0);
    EXPECT_LE(Flat(Pos(), kGoal), 0.55f);

    EXPECT_TRUE(agent->Warp(vec3(-10, 0, -10)));
    EXPECT_LT(Flat(Pos(), vec3(-10, 0, -10)), 0.01f);
    // The floor ends at 20 m, so there is no mesh near this point. Warp reports failure and leaves
    // the agent where the last one put it.
    EXPECT_FALSE(agent->Warp(vec3(100, 0, 100)));  // far off the mesh: nothing moves
    EXPECT_LT(Flat(Pos(), vec3(-10, 0, -10)), 0.01f);
}

TEST_F(Navigation, UnreachableAndOffMeshDestinations) {
    // A walled pen: the walker inside cannot get out, so it goes as near as it can and stops.
    LoadInline("Pen", R"({ "objects": [
      { "name": "Floor", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [40, 1, 40] } ] },
      { "name": "N", "position": [0, 1, 4], "components": [ { "type": "BoxCollider", "size": [8.4, 2, 0.4] } ] },
      { "name": "S", "position": [0, 1, -4], "components": [ { "type": "BoxCollider", "size": [8.4, 2, 0.4] } ] },
      { "name": "E", "position": [4, 1, 0], "components": [ { "type": "BoxCollider", "size": [0.4, 2, 8.4] } ] },
      { "name": "W", "position": [-4, 1, 0], "components": [ { "type": "BoxCollider", "size": [0.4, 2, 8.4] } ] },
      { "name": "Walker", "components": [ { "type": "NavMeshAgent" } ] }
    ] })");
    agent = Obj("Walker")->GetComponent<NavMeshAgent>();
    // The floor reaches z = 20. A point with no mesh near it is refused outright and leaves no
    // path, which reads as an infinite remaining distance.
    EXPECT_FALSE(agent->SetDestination(vec3(0, 0, 500)));  // nowhere near the mesh
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));

    // This point is on the mesh but beyond the wall, so it is accepted with a path that leads only
    // part of the way.
    ASSERT_TRUE(agent->SetDestination(vec3(0, 0, 12)));
    Run(4.0);
    EXPECT_EQ(agent->velocity(), vec3(0.0f));
    // The north wall is centred on z = 4 and 0.4 m thick, so its inner face is at 3.8. The agent's
    // own width keeps it somewhat short of that.
    EXPECT_GT(Pos().z, 3.0f);  // against the north wall
    EXPECT_LT(Pos().z, 4.0f);
}

// A floor 4 m up that no slope reaches: only a link leads there, and a path over the link is
// walked and then crossed in a straight line.
TEST_F(Navigation, AnOffMeshLinkLeadsWhereNoFloorDoes) {
    // The upper slab is 0.2 m thick around y = 3.9, so its top is at 4. It spans z = 2 to 8, and
    // "Top" stands on it 0.5 m in from the near edge. The link refers to it by id through "@top".
    const std::string floors = R"({ "name": "Ground", "position": [0, -0.5, 0],
        "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] },
      { "name": "Upper", "position": [0, 3.9, 5],
        "components": [ { "type": "BoxCollider", "size": [6, 0.2, 6] } ] },
      { "name": "Top", "id": "top", "position": [0, 4, 2.5] })";
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "linked" : "not linked");
        const std::string link = linked ? R"(, { "name": "Link", "position": [0, 0, -1],
            "components": [ { "type": "OffMeshLink", "endTransform": "@top" } ] })"
                                        : "";
        LoadInline("Floors", "{ \"objects\": [ " + floors + link + " ] }");
        NavMeshPath path;
        // A path is returned in both rounds; without the link it ends short of the goal and
        // complete is false. Callers that must arrive have to check the flag as well as the
        // result.
        ASSERT_TRUE(nav().mesh().CalculatePath(vec3(0, 0, -5), vec3(0, 4, 6), &path));
        EXPECT_EQ(path.complete, linked);
        if (!linked) continue;
        GameObject* walker = engine.CreateObject("Walker");
        walker->transform().SetPosition(vec3(0, 0, -5));
        auto* agent = walker->AddComponent<NavMeshAgent>();
        ASSERT_TRUE(agent->SetDestination(vec3(0, 4, 6)));
        // Ends on arrival or after 900 frames; the height check below then tells whether the link
        // was really crossed.
        for (int i = 0; i < 60 * 15 && agent->remainingDistance() > 0.1f; ++i) Step();
        EXPECT_NEAR(walker->transform().position().y, 4, 0.15f);
        EXPECT_NEAR(walker->transform().position().z, 6, 0.2f);
    }
}

TEST_F(Navigation, TheMeshChangesOnlyWhenRebuilt) {
    LoadBlock();
    vec3 at;
    ASSERT_FALSE(nav().mesh().SamplePosition(vec3(0, 0, 0), 0.5f, &at));  // under the building
    Obj("Building")->transform().SetPosition(vec3(10, 1.5f, 10));
    Step();
    // The building is gone from here, but moving an object does not touch the mesh until Rebuild
    // is called.
    EXPECT_FALSE(nav().mesh().SamplePosition(vec3(0, 0, 0), 0.5f, &at));
    ASSERT_TRUE(nav().Rebuild());
    EXPECT_TRUE(nav().mesh().SamplePosition(vec3(0, 0, 0), 0.5f, &at));
    EXPECT_FALSE(nav().mesh().SamplePosition(vec3(10, 0, 10), 0.5f, &at));
    int builds = 0;
    for (const LogLine& line : log.lines())
        builds += line.level == LogLevel::Info && line.text.starts_with("Navigation mesh built: ");
    // One build from loading the scene and one from Rebuild. The Step after the move must not add
    // a third.
    EXPECT_EQ(builds, 2);
}

TEST_F(Navigation, BoxesLinedUpWithTheWorldBuildAsTheirTriangles) {
    // Aligned boxes skip triangulation; the same boxes as hulls of their corners do not.
    auto corners = [](vec3 lo, vec3 hi) {
        std::vector<vec3> c;
        // The three bits of i choose low or high for x, y and z: i = 5 takes hi.x, lo.y and hi.z.
        for (int i = 0; i < 8; ++i)
            c.emplace_back(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        return c;
    };
    NavMeshGeometry blocks, triangles;
    // AddBox takes a centre and half extents, so this is the same box as the hull from (-20, -1,
    // -20) to (20, 0, 20) below.
    blocks.AddBox(vec3(0, -0.5f, 0), quat(1, 0, 0, 0), vec3(20, 0.5f, 20));
    blocks.AddBox(vec3(0, 1.5f, 0), quat(1, 0, 0, 0), vec3(3, 1.5f, 3));
    triangles.AddHull(corners(vec3(-20, -1, -20), vec3(20, 0, 20)));
    triangles.AddHull(corners(vec3(-3, 0, -3), vec3(3, 3, 3)));
    // Makes sure the two inputs really took different routes; otherwise the comparison of the
    // meshes would prove nothing.
    ASSERT_EQ(blocks.triangleCount(), 0u);
    ASSERT_TRUE(triangles.blocks.empty());
    NavMesh a, b;
    ASSERT_TRUE(a.Build(blocks, NavMeshSettings{}));
    ASSERT_TRUE(b.Build(triangles, NavMeshSettings{}));
    NavMeshPath pa, pb;
    ASSERT_TRUE(a.CalculatePath(vec3(0, 0, -8), kGoal, &pa));
    ASSERT_TRUE(b.CalculatePath(vec3(0, 0, -8), kGoal, &pb));
    EXPECT_NEAR(pa.length(), pb.length(), 0.05f);
    EXPECT_GT(pa.length(), 17.0f);
}

TEST_F(Navigation, ACrowdLargerThanItsFirstCapacityStillMovesEveryone) {
    LoadBlock();
    std::vector<NavMeshAgent*> crowd;
    for (int i = 0; i < 70; ++i) {
        GameObject* o = engine.CreateObject("Extra");
        // Two rows of 35, one metre apart. Agent 36 starts at x = -17 + 1 = -16 and z = -10 - 4 =
        // -14; the division is done in integers before the cast so that it gives the row.
        const vec3 start(-17 + static_cast<float>(i % 35), 0, -10 - 4 * static_cast<float>(i / 35));
        o->transform().SetPosition(start);
        crowd.push_back(o->AddComponent<NavMeshAgent>());
        // Everyone walks 2 m the same way, so the front row ends at z = -12, still clear of where
        // the second row started.
        crowd.back()->SetDestination(start + vec3(0, 0, -2));
    }
    Run(2.0);
    for (NavMeshAgent* a : crowd) {
        // Arriving does not drop the path: the agents stand still at its end and still report it.
        EXPECT_TRUE(a->hasPath());
        EXPECT_EQ(a->velocity(), vec3(0.0f));
        EXPECT_LT(a->remainingDistance(), 0.05f);
    }
}

// What the mesh is built from: each scene either gives a floor under (0, 0, 0) or not.
struct GeometryCase {
    // Becomes the test's name suffix, so it has to be alphanumeric and unique.
    const char* name;
    // Placed inside the scene's "objects" array; several objects would need commas between them.
    const char* objects;
    bool floor;
};

// Navigation is already a GoogleTest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class NavigationGeometry : public Navigation, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(NavigationGeometry, DecidesWhatIsGround) {
    LoadInline("Geometry", std::string(R"({ "objects": [ )") + GetParam().objects + " ] }");
    vec3 at;
    EXPECT_EQ(nav().mesh().SamplePosition(vec3(0, 0, 0), 0.5f, &at), GetParam().floor);
}

// The round shapes are sunk so that their tops sit just above the origin: the sphere at -49.9 + 50
// = 0.1 and the lying capsule at -4.9 + 5 = 0.1, within the 0.5 m that is sampled. Both are large
// enough to be nearly flat there. The rejected cases keep a shape at the origin and change what
// disqualifies it: facing, slope, primitive, enabled or active state, a trigger, a rigidbody, or
// an agent on the parent.
INSTANTIATE_TEST_SUITE_P(
    Rules, NavigationGeometry,
    ::testing::Values(
        GeometryCase{
            "RendererBox",
            R"({ "name": "F", "scale": [20, 0.1, 20], "components": [ { "type": "MeshRenderer", "primitive": "Box" } ] })",
            true},
        GeometryCase{
            "RendererPlane",
            R"({ "name": "F", "scale": [2, 1, 2], "components": [ { "type": "MeshRenderer", "primitive": "Plane" } ] })",
            true},
        GeometryCase{
            "UpsideDownPlane",
            R"({ "name": "F", "rotation": [180, 0, 0], "scale": [2, 1, 2], "components": [ { "type": "MeshRenderer", "primitive": "Plane" } ] })",
            false},
        GeometryCase{
            "RendererSphereIsNotGeometry",
            R"({ "name": "F", "scale": [20, 0.1, 20], "components": [ { "type": "MeshRenderer", "primitive": "Sphere" } ] })",
            false},
        GeometryCase{
            "DisabledRenderer",
            R"({ "name": "F", "scale": [20, 0.1, 20], "components": [ { "type": "MeshRenderer", "primitive": "Box", "enabled": false } ] })",
            false},
        GeometryCase{
            "InactiveObject",
            R"({ "name": "F", "active": false, "scale": [20, 0.1, 20], "components": [ { "type": "MeshRenderer", "primitive": "Box" } ] })",
            false},
        GeometryCase{
            "TriggerDrawnAsABox",
            R"({ "name": "F", "scale": [20, 0.1, 20], "components": [ { "type": "MeshRenderer", "primitive": "Box" }, { "type": "BoxCollider", "isTrigger": true } ] })",
            false},
        GeometryCase{
            "Rigidbody",
            R"({ "name": "F", "scale": [20, 0.1, 20], "components": [ { "type": "BoxCollider" }, { "type": "Rigidbody", "isKinematic": true } ] })",
            false},
        GeometryCase{
            "BelowADisabledAgent",
            R"({ "name": "Girl", "components": [ { "type": "NavMeshAgent", "enabled": false } ],
                          "children": [ { "name": "Body", "scale": [20, 0.1, 20], "components": [ { "type": "MeshRenderer", "primitive": "Box" } ] } ] })",
            false},
        GeometryCase{
            "SphereCollider",
            R"({ "name": "F", "position": [0, -49.9, 0], "components": [ { "type": "SphereCollider", "radius": 50 } ] })",
            true},
        GeometryCase{
            "CapsuleColliderLyingDown",
            R"({ "name": "F", "position": [0, -4.9, 0], "components": [ { "type": "CapsuleCollider", "radius": 5, "height": 30, "direction": 0 } ] })",
            true},
        GeometryCase{
            "TooSteep",
            R"({ "name": "F", "rotation": [0, 0, 50], "scale": [20, 0.1, 20], "components": [ { "type": "BoxCollider" } ] })",
            false},
        GeometryCase{
            "HullCollider",
            R"({ "name": "F", "components": [ { "type": "MeshCollider", "points": [[-5,-1,-5],[5,-1,-5],[5,-1,5],[-5,-1,5],[-5,0,-5],[5,0,-5],[5,0,5],[-5,0,5]] } ] })",
            true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- builds kept for reuse ----------------------------------------------------------------

// A floor of many tiles, a building, a mound of triangles and a lift onto the roof: every kind of
// input a kept build must give back.
NavMeshGeometry KeptTown(float buildingX = 0) {
    // The building and its link both use buildingX, so every value gives a complete town with the
    // same shape but a different input.
    NavMeshGeometry g;
    g.AddBox(vec3(0, -0.5f, 0), quat(1, 0, 0, 0), vec3(20, 0.5f, 20));
    g.AddBox(vec3(buildingX, 1.5f, 0), quat(1, 0, 0, 0), vec3(3, 1.5f, 3));
    // The centre lies 2.5 m down with a radius of 3, so only a low cap 0.5 m high rises above the
    // floor.
    g.AddSphere(vec3(-10, -2.5f, 10), 3);
    // Runs from the ground 0.6 m outside the south wall to the roof at y = 3, one metre in from
    // its edge, and may be used both ways.
    g.links.push_back({vec3(buildingX, 0, -3.6f), vec3(buildingX, 3, -2), 0.5f, true});
    return g;
}

NavMeshSettings SmallTiles() {
    NavMeshSettings s;
    // Small enough to split the floor into more than 20 tiles, so that keeping and restoring a
    // mesh is tried on many tiles, not one.
    s.tileSize = 32;
    return s;
}

// Every path between points of a grid over the floor, and the way up to the roof.
std::vector<NavMeshPath> Survey(const NavMesh& mesh) {
    // The roof point plus a 7 by 7 grid from -18 to 18 makes 50 points, so a survey holds 2500
    // paths, including each point to itself.
    std::vector<vec3> points{vec3(0, 3, 0)};
    for (float x = -18; x <= 18; x += 6)
        for (float z = -18; z <= 18; z += 6) points.emplace_back(x, 0, z);
    std::vector<NavMeshPath> paths;
    for (const vec3& a : points)
        for (const vec3& b : points) {
            NavMeshPath p;
            // The mark lies far outside the town, so a pair without a path matches another such
            // pair and never a real path.
            if (!mesh.CalculatePath(a, b, &p)) p.corners = {vec3(-1e9f)};  // no path: a mark
            paths.push_back(std::move(p));
        }
    return paths;
}

bool SamePaths(const std::vector<NavMeshPath>& a, const std::vector<NavMeshPath>& b) {
    if (a.size() != b.size()) return false;
    // Corners are compared exactly, without a tolerance: a reused or reloaded mesh has to give the
    // same numbers, not merely similar ones. The size check above keeps the index valid for both
    // lists.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].corners != b[i].corners || a[i].complete != b[i].complete) return false;
    return true;
}

TEST(NavMeshKept, ABuildOfTheSameInputIsTheSameMeshAndOwnsItsData) {
    // Kept builds are shared by all NavMesh objects in the process, so an earlier test could have
    // left this very input behind.
    NavMesh::ForgetBuilds();
    auto fresh = std::make_unique<NavMesh>();
    ASSERT_TRUE(fresh->Build(KeptTown(), SmallTiles()));
    ASSERT_FALSE(fresh->reused());
    ASSERT_GT(fresh->tileCount(), 20);
    const std::vector<NavMeshPath> expected = Survey(*fresh);
    NavMeshPath roof;
    // Goes from the ground to the roof, which the link alone connects, so the survey is known to
    // cover links too.
    ASSERT_TRUE(fresh->CalculatePath(vec3(0, 0, -10), vec3(0, 3, 0), &roof));
    ASSERT_TRUE(roof.complete);  // over the lift

    NavMesh again;
    ASSERT_TRUE(again.Build(KeptTown(), SmallTiles()));
    EXPECT_TRUE(again.reused());
    EXPECT_EQ(again.polygonCount(), fresh->polygonCount());
    EXPECT_EQ(again.tileCount(), fresh->tileCount());
    // Neither the first mesh nor the kept tiles are needed any more.
    fresh.reset();
    NavMesh::ForgetBuilds();
    // Surveyed after its source and the store are both gone: a mesh that merely pointed into
    // either would fail here.
    EXPECT_TRUE(SamePaths(Survey(again), expected));
}

TEST(NavMeshKept, OnlyTheSameInputIsReused) {
    struct Case {
        const char* what;
        // Edits a copy of the standard town or its settings before the second build.
        std::function<void(NavMeshGeometry&, NavMeshSettings&)> change;
        bool reused;
    };
    // Even a shift of 1 cm in the building or 0.1 mm in one vertex makes another input. The thread
    // count changes how the mesh is built but not the result, so it must not prevent reuse.
    const Case cases[] = {
        {"the building moved", [](auto& g, auto&) { g = KeptTown(0.01f); }, false},
        {"a mound vertex moved", [](auto& g, auto&) { g.vertices[1] += 1e-4f; }, false},
        {"the lift goes one way", [](auto& g, auto&) { g.links[0].bidirectional = false; }, false},
        {"a wider agent", [](auto&, auto& s) { s.agentRadius = 0.4f; }, false},
        {"larger tiles", [](auto&, auto& s) { s.tileSize = 64; }, false},
        {"another thread count", [](auto&, auto& s) { s.maxThreads = 1; }, true},
    };
    for (const Case& c : cases) {
        // Leaves the first build as the sole candidate for reuse, so that earlier cases cannot
        // supply a match.
        NavMesh::ForgetBuilds();
        NavMesh first, second, fresh;
        ASSERT_TRUE(first.Build(KeptTown(), SmallTiles()));
        NavMeshGeometry g = KeptTown();
        NavMeshSettings s = SmallTiles();
        c.change(g, s);
        ASSERT_TRUE(second.Build(g, s));
        EXPECT_EQ(second.reused(), c.reused) << c.what;
        // Whichever way it went, it is the mesh of its own input.
        NavMesh::ForgetBuilds();
        ASSERT_TRUE(fresh.Build(g, s));
        // Catches a wrong reuse by its effect as well: the second mesh has to equal one built from
        // the changed input with nothing kept.
        EXPECT_TRUE(SamePaths(Survey(second), Survey(fresh))) << c.what;
    }
}

TEST(NavMeshKept, OnlyTheLastFewUsedAreKept) {
    NavMesh::ForgetBuilds();
    NavMesh mesh;
    // Returns whether this build came from the store. The same mesh object is built over and over,
    // and reused() speaks of its latest build.
    auto build = [&](int i) {
        EXPECT_TRUE(mesh.Build(KeptTown(static_cast<float>(i)), SmallTiles()));
        return mesh.reused();
    };
    const int kept = static_cast<int>(NavMesh::kKeptBuilds);
    for (int i = 0; i < kept; ++i) EXPECT_FALSE(build(i));
    EXPECT_TRUE(build(0));      // used again: now the newest
    EXPECT_FALSE(build(kept));  // pushes out the least recently used, 1
    EXPECT_TRUE(build(0));
    // Bringing 1 back pushes out 2, now the least recently used. The two checked below are the
    // newest of the first run, so they are still there as long as at least four builds are kept.
    EXPECT_FALSE(build(1));
    for (int i = kept; i > kept - 2; --i) EXPECT_TRUE(build(i)) << i;
}

TEST(NavMeshKept, BuildsOnSeveralThreadsAtOnceAgree) {
    NavMesh::ForgetBuilds();
    NavMesh reference;
    ASSERT_TRUE(reference.Build(KeptTown(), SmallTiles()));
    const std::vector<NavMeshPath> expected = Survey(reference);
    // Cleared again so that the threads start with an empty store and may all build, store and
    // reuse the same input at once.
    NavMesh::ForgetBuilds();
    std::vector<std::unique_ptr<NavMesh>> meshes;
    for (int i = 0; i < 4; ++i) meshes.push_back(std::make_unique<NavMesh>());
    {
        std::vector<std::jthread> threads;
        // Each thread works on its own mesh, so the store of kept builds is what they share. The
        // vector is not changed while they run, which keeps the captured references valid.
        for (auto& m : meshes)
            threads.emplace_back([&m] {
                for (int round = 0; round < 3; ++round) m->Build(KeptTown(), SmallTiles());
            });
    }
    // The threads have joined at the end of the block above, so the meshes can be read here
    // without a lock.
    for (const auto& m : meshes) EXPECT_TRUE(SamePaths(Survey(*m), expected));
}

// ---- builds baked to files ---------------------------------------------------------------

std::vector<std::string> MeshFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// The name follows from the geometry and settings, so a test can find the file of a given input
// without searching the folder.
std::string FileFor(const TempDir& dir, const NavMeshGeometry& g, const NavMeshSettings& s) {
    return dir / NavMesh::CacheFileName(g, s);
}

// Builds in a process that has kept nothing, with `folder` as the cache.
bool BakedBuild(NavMesh& mesh, const std::string& folder, const NavMeshGeometry& g,
                const NavMeshSettings& s = SmallTiles()) {
    // Without this, a build kept in memory would answer first and the file would not be tried.
    NavMesh::ForgetBuilds();
    mesh.SetCacheFolder(folder);
    // An ASSERT cannot be used here, as it needs a function that returns void.
    EXPECT_TRUE(mesh.Build(g, s));
    return mesh.readFromDisk();
}

TEST(NavMeshBaked, AMeshReadFromItsFileIsTheSameMeshAsAFreshBuild) {
    TempDir dir;
    NavMesh fresh;
    // The first build finds no file, does the work and leaves exactly one file behind, named after
    // its input.
    ASSERT_FALSE(BakedBuild(fresh, dir.path(), KeptTown()));
    EXPECT_EQ(MeshFiles(dir.path()),
              std::vector<std::string>{NavMesh::CacheFileName(KeptTown(), SmallTiles())});

    NavMesh read;
    ASSERT_TRUE(BakedBuild(read, dir.path(), KeptTown()));
    // The two flags tell the sources apart: reused() stands for the store in memory,
    // readFromDisk() for the file.
    EXPECT_FALSE(read.reused());
    EXPECT_EQ(read.polygonCount(), fresh.polygonCount());
    EXPECT_EQ(read.tileCount(), fresh.tileCount());
    EXPECT_TRUE(SamePaths(Survey(read), Survey(fresh)));  // the lift onto the roof included
    // Read once, it is kept in memory like a build.
    NavMesh again;
    again.SetCacheFolder(dir.path());
    // Built directly, not through BakedBuild, because that would forget the mesh just read.
    ASSERT_TRUE(again.Build(KeptTown(), SmallTiles()));
    EXPECT_TRUE(again.reused());
}

TEST(NavMeshBaked, OnlyAFileOfTheSameInputIsRead) {
    struct Case {
        const char* what;
        std::function<void(NavMeshGeometry&, NavMeshSettings&)> change;
        bool read;
    };
    const Case cases[] = {
        {"the building moved", [](auto& g, auto&) { g = KeptTown(0.01f); }, false},
        {"a mound vertex moved", [](auto& g, auto&) { g.vertices[1] += 1e-4f; }, false},
        {"the lift goes one way", [](auto& g, auto&) { g.links[0].bidirectional = false; }, false},
        {"a taller agent", [](auto&, auto& s) { s.agentHeight = 1.8f; }, false},
        {"another thread count", [](auto&, auto& s) { s.maxThreads = 1; }, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        NavMesh first, second;
        BakedBuild(first, dir.path(), KeptTown());
        NavMeshGeometry g = KeptTown();
        NavMeshSettings s = SmallTiles();
        c.change(g, s);
        EXPECT_EQ(BakedBuild(second, dir.path(), g, s), c.read) << c.what;
        // One file means that the second build found the first one's; two mean that it wrote its
        // own beside it. Counted before the fresh build below, which has no cache folder set.
        EXPECT_EQ(MeshFiles(dir.path()).size(), c.read ? 1u : 2u) << c.what;
        NavMesh::ForgetBuilds();
        NavMesh fresh;
        ASSERT_TRUE(fresh.Build(g, s));
        EXPECT_TRUE(SamePaths(Survey(second), Survey(fresh))) << c.what;
    }
}

TEST(NavMeshBaked, ABadFileIsIgnoredWithALogLineAndReplaced) {
    struct Case {
        const char* what;
        // Changes the bytes of a good file in place; "other" is the content of a valid file made
        // for a different town.
        std::function<void(std::string& bytes, const std::string& other)> spoil;
        // The exact end of the expected warning, so each kind of damage has to be recognised for
        // what it is.
        const char* why;
    };
    // Each entry is meant to get as far as one particular check. The garbage keeps the file's
    // length so that it is not reported as truncated, the version is changed through byte 8 alone,
    // and the tile case flips a single bit 100 bytes from the end, where only the checksum can
    // notice it.
    const Case cases[] = {
        {"truncated", [](auto& b, auto&) { b.resize(b.size() / 2); }, "it is truncated"},
        {"cut in the header", [](auto& b, auto&) { b.resize(30); }, "it is truncated"},
        {"empty", [](auto& b, auto&) { b.clear(); }, "it is truncated"},
        {"garbage", [](auto& b, auto&) { b.assign(b.size(), '\x5a'); },
         "it is not a navigation mesh file"},
        {"another version", [](auto& b, auto&) { b[8] = 99; }, "it is of format version 99, not 1"},
        {"a tile byte changed", [](auto& b, auto&) { b[b.size() - 100] ^= 1; },
         "its checksum does not match"},
        {"bytes appended", [](auto& b, auto&) { b += "xyz"; }, "it has 3 bytes too many"},
        {"another input's file", [](auto& b, auto& other) { b = other; },
         "it was made for another input"},
    };
    // A good file of another geometry, to pass off under this one's name.
    std::string other;
    {
        TempDir dir;
        NavMesh mesh;
        BakedBuild(mesh, dir.path(), KeptTown(1));
        std::ifstream in(FileFor(dir, KeptTown(1), SmallTiles()), std::ios::binary);
        other.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (const Case& c : cases) {
        TempDir dir;
        NavMesh reference;
        BakedBuild(reference, dir.path(), KeptTown());
        const std::string file = FileFor(dir, KeptTown(), SmallTiles());
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        c.spoil(bytes, other);
        // The temporary stream closes at the end of this statement, so the spoiled bytes are on
        // disk before the next build looks for them.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

        // Started after the reference build, so the single line expected below can come only from
        // meeting the bad file.
        LogCapture log;
        NavMesh mesh;
        EXPECT_FALSE(BakedBuild(mesh, dir.path(), KeptTown())) << c.what;
        // The spoiled file costs a build but not the mesh.
        EXPECT_EQ(mesh.polygonCount(), reference.polygonCount()) << c.what;
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.lines()[0].text, "Navigation mesh file " + file + " ignored: " + c.why)
            << c.what;
        // The build put a good file in its place.
        NavMesh next;
        EXPECT_TRUE(BakedBuild(next, dir.path(), KeptTown())) << c.what;
        EXPECT_EQ(MeshFiles(dir.path()).size(), 1u) << c.what;
    }
}

TEST(NavMeshBaked, AFolderThatCannotBeWrittenOnlyCostsTheFile) {
    TempDir dir;
    dir.Write("taken", "a file where the folder would go");
    // "taken" is an ordinary file, so no folder can be created beneath it. This fails for any
    // user, whereas a permission would not stop root.
    const std::string folder = dir / "taken/cache";
    LogCapture log;
    NavMesh mesh, fresh;
    EXPECT_FALSE(BakedBuild(mesh, folder, KeptTown()));
    EXPECT_GT(mesh.polygonCount(), 0);
    NavMesh::ForgetBuilds();
    // No cache folder is set here, so this build adds no warning to the one counted below.
    ASSERT_TRUE(fresh.Build(KeptTown(), SmallTiles()));
    EXPECT_TRUE(SamePaths(Survey(mesh), Survey(fresh)));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.lines()[0].text.starts_with("Navigation mesh file " + folder + "/"))
        << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(" not written: "), std::string::npos);
}

TEST(NavMeshBaked, OnlyTheMostRecentlyUsedFilesAreKept) {
    TempDir dir;
    const int kept = static_cast<int>(NavMesh::kKeptFiles);
    auto town = [](int i) { return KeptTown(static_cast<float>(i)); };
    NavMesh mesh;
    for (int i = 0; i < kept; ++i) BakedBuild(mesh, dir.path(), town(i));
    // Made an hour apart, the first the oldest.
    const auto now = std::filesystem::file_time_type::clock::now();
    // File i is dated kept - i hours back, so file 0 is the oldest and the last one an hour old.
    // Files written in quick succession could otherwise share a time stamp and leave the order
    // open.
    for (int i = 0; i < kept; ++i)
        std::filesystem::last_write_time(FileFor(dir, town(i), SmallTiles()),
                                         now - std::chrono::hours(kept - i));
    // Reading has to renew the file's time. If it did not, file 0 would still be the oldest and
    // the next build would push it out instead of 1.
    EXPECT_TRUE(BakedBuild(mesh, dir.path(), town(0)));      // used again: now the newest
    EXPECT_FALSE(BakedBuild(mesh, dir.path(), town(kept)));  // pushes out the oldest, 1
    EXPECT_EQ(MeshFiles(dir.path()).size(), NavMesh::kKeptFiles);
    EXPECT_FALSE(std::filesystem::exists(FileFor(dir, town(1), SmallTiles())));
    // Reading adds no file, so these checks push nothing out themselves.
    for (int i : {0, 2, kept}) EXPECT_TRUE(BakedBuild(mesh, dir.path(), town(i))) << i;
}

TEST_F(Navigation, ASceneLoadedAgainReusesItsMesh) {
    NavMesh::ForgetBuilds();
    LoadBlock();
    EXPECT_FALSE(nav().mesh().reused());
    const int polygons = nav().mesh().polygonCount();
    // Loading the same scene text again gives the same geometry, so the mesh comes from the store;
    // the moved building below makes it another input.
    LoadBlock();
    EXPECT_TRUE(nav().mesh().reused());
    EXPECT_EQ(nav().mesh().polygonCount(), polygons);
    Obj("Building")->transform().SetPosition(vec3(10, 1.5f, 10));
    ASSERT_TRUE(nav().Rebuild());
    EXPECT_FALSE(nav().mesh().reused());
}

// The town of the real level scene: the family walk from the house to the school.
TEST_F(Navigation, TheTownHasAWayFromTheFrontDoorToTheSchoolGate) {
    ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
    const NavMesh& mesh = nav().mesh();
    // Wide bounds that catch an almost empty mesh or a runaway one and still leave room for
    // changes to the scene.
    EXPECT_GT(mesh.polygonCount(), 800);
    EXPECT_LT(mesh.polygonCount(), 100000);
    NavMeshPath path;
    ASSERT_TRUE(mesh.CalculatePath(vec3(-50, 0, -12), vec3(5, 0, 12), &path));
    EXPECT_TRUE(path.complete);
    // complete alone does not say how near the end lies, so the last corner is checked against the
    // gate as well.
    EXPECT_LT(glm::distance(path.corners.back(), vec3(5, 0, 12)), 0.5f);
    // 60 m as the crow flies; the path may wind a little.
    EXPECT_GT(path.length(), 59.9f);
    EXPECT_LT(path.length(), 90.0f);

    // And a walker gets there: out through the door and across the street.
    GameObject* girl = engine.CreateObject("Walker");
    girl->transform().SetPosition(vec3(-50, 0.1f, -12));
    auto* walker = girl->AddComponent<NavMeshAgent>();
    walker->stoppingDistance = 0.5f;
    ASSERT_TRUE(walker->SetDestination(vec3(5, 0, 12)));
    // Ticks the navigation system alone for at most 2400 frames, instead of stepping the whole
    // engine.
    for (int i = 0; i < 60 * 40 && walker->remainingDistance() > 0.5f; ++i)
        nav().Tick(1.0f / 60.0f);  // the level scene's own scripts stay out of it
    EXPECT_LE(Flat(girl->transform().position(), vec3(5, 0, 12)), 0.55f);
}

}  // namespace
}  // namespace wf::test
