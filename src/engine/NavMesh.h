// A navigation mesh (Recast inside) and its queries (Detour inside). It is built from world-space
// geometry: Recast rasterises all of it and keeps as walkable what an agent of the settings'
// size can stand on (slope, head room, steps), so the top faces of boxes become floors and
// their sides obstacles. Triangles count as floor only where they face up (+y); the shape
// helpers of NavMeshGeometry wind theirs outward.
//
// Large worlds are cut into square tiles built on several threads; the result does not depend on
// the number of threads. A build of the same geometry and settings as one of the last few in the
// process reuses that one's tiles, as scenes are loaded again and again with the same town. Given
// a cache folder, a mesh also reuses tiles baked to a file there by an earlier process, and a
// build writes its tiles there for the next one (NavMeshFile.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace wf {

struct NavMeshSettings {
    float agentRadius = 0.3f;
    float agentHeight = 1.6f;
    float agentMaxClimb = 0.35f;
    float agentMaxSlope = 45;  // degrees
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    int tileSize = 128;   // cells along a tile's side
    int maxThreads = 0;   // 0: as many as the machine has, up to 8; the mesh is the same
    float minRegion = 2;  // m²: smaller islands are dropped (a table top, a bed)
};

// What a mesh is built from, in world space: triangles, and boxes lined up with the world's
// axes, which go in as solid columns without being cut into triangles (the ground, most floors
// and walls: far faster to build, and the same mesh).
struct NavMeshGeometry {
    struct Block {
        vec3 lo, hi;  // a flat rectangle has lo.y == hi.y
        bool operator==(const Block&) const = default;
    };
    std::vector<float> vertices;  // x, y, z
    std::vector<int> triangles;   // three vertex indices each
    std::vector<Block> blocks;
    // Straight crossings between places no floor joins (a lift): an agent whose path uses one
    // is carried from `start` to `end` (both on the mesh), and back if `bidirectional`.
    struct Link {
        vec3 start, end;
        float radius = 0.5f;  // how near the mesh each end must be
        bool bidirectional = true;
        bool operator==(const Link&) const = default;
    };
    std::vector<Link> links;

    size_t triangleCount() const { return triangles.size() / 3; }
    bool empty() const { return triangles.empty() && blocks.empty(); }
    void Clear() { vertices.clear(), triangles.clear(), blocks.clear(), links.clear(); }

    // A triangle as given: it is floor where (b - a) x (c - a) points up.
    void AddTriangle(const vec3& a, const vec3& b, const vec3& c);
    // Closed shapes, their faces wound outward. `rotation` turns the local axes; `axis` picks
    // the capsule's and cylinder's (0 x, 1 y, 2 z); `height` is end to end.
    void AddBox(const vec3& center, const quat& rotation, const vec3& halfExtents);
    void AddSphere(const vec3& center, float radius);
    void AddCapsule(const vec3& center, const quat& rotation, int axis, float radius, float height);
    void AddCylinder(const vec3& center, const quat& rotation, int axis, float radius,
                     float height);
    void AddHull(const std::vector<vec3>& points);  // their convex hull
    // An eight-cornered solid given by its corners (index bits: 1 x, 2 y, 4 z), for boxes under
    // a scaled and turned parent.
    void AddHexahedron(const vec3 corners[8]);
    // A one-sided quad facing `up` (a plane primitive).
    void AddQuad(const vec3 corners[4], const vec3& up);

private:
    void AddOutward(const vec3& a, const vec3& b, const vec3& c, const vec3& inside);
};

// A path's corners from start to end (both included), as an agent walks it.
struct NavMeshPath {
    std::vector<vec3> corners;
    bool complete = false;  // it reaches the end asked for, not just the nearest place to it

    float length() const;
};

struct NavMeshBake;

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh. False, with *error set, if Recast or Detour fail; the mesh is then empty.
    // Empty geometry leaves an empty mesh and succeeds.
    bool Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings,
               std::string* error = nullptr);
    void Clear();

    bool empty() const { return polygons_ == 0; }
    int polygonCount() const { return polygons_; }
    int tileCount() const { return tiles_; }
    const NavMeshSettings& settings() const { return settings_; }

    // The nearest point on the mesh within `maxDistance` horizontally (and twice that vertically,
    // as floors lie below where things stand). False if there is none.
    bool SamplePosition(const vec3& position, float maxDistance, vec3* onMesh) const;
    // A path from the mesh point nearest `from` to the one nearest `to` (within 2 m). Unreachable
    // ends give the path to the nearest reachable place, with `complete` false. False if either
    // end is off the mesh.
    bool CalculatePath(const vec3& from, const vec3& to, NavMeshPath* path) const;

    // The height of the floor under a point on the mesh. Recast's heights sit up to a cell
    // height above the true floor; this is the highest walkable input surface just below.
    float FloorHeight(const vec3& onMesh) const;

    // For the navigation system's crowd; null while empty.
    dtNavMesh* detourMesh() const { return mesh_.get(); }
    dtNavMeshQuery* detourQuery() const { return query_.get(); }

    // Whether the last Build took its tiles from a kept build of the same input.
    bool reused() const { return reused_; }
    // Whether the last Build took its tiles from a file of the cache folder.
    bool readFromDisk() const { return readFromDisk_; }
    // Where built meshes are baked to and read back from; empty (the default): nowhere.
    void SetCacheFolder(std::string folder) { cacheFolder_ = std::move(folder); }
    const std::string& cacheFolder() const { return cacheFolder_; }
    // The name of the file in the cache folder that holds the mesh of this input.
    static std::string CacheFileName(const NavMeshGeometry& g, const NavMeshSettings& s);
    static constexpr size_t kKeptFiles = 4;  // in the cache folder, the most recently used

    // Forgets the builds kept for reuse, so the next Build does all the work (benchmarks).
    static void ForgetBuilds();
    static constexpr size_t kKeptBuilds = 4;  // each holds its input and its tiles

    static constexpr int kMaxQueryNodes = 8192;
    static constexpr unsigned short kWalkFlag = 1;  // every polygon's flag: 0 would be filtered out

private:
    bool Adopt(const NavMeshBake& bake, std::string* why);  // takes copies of its tiles
    void BuildFloors(const NavMeshGeometry& g, const std::vector<unsigned char>& walkable,
                     const vec2& lo, const vec2& hi);
    glm::ivec2 FloorCell(const vec2& p) const;

    struct MeshDeleter {
        void operator()(dtNavMesh* m) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const;
    };
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    NavMeshSettings settings_;
    // The walkable input triangles and block tops, binned on a coarse grid for FloorHeight.
    std::vector<vec3> floors_;                 // three corners each
    std::vector<std::vector<int>> floorBins_;  // triangle indices per cell
    vec2 floorOrigin_{0.0f};
    int floorColumns_ = 0, floorRows_ = 0;
    int polygons_ = 0;
    int tiles_ = 0;
    bool reused_ = false;
    bool readFromDisk_ = false;
    std::string cacheFolder_;
};

}  // namespace wf
