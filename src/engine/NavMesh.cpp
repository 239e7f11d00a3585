/*
 * Collects level geometry, builds a Detour navigation mesh from it with Recast, and answers
 * nearest-point and path queries. NavMeshGeometry turns solids into triangles, or into blocks when
 * they line up with the world. NavMesh::Build indexes the walkable floors, then looks for finished
 * tiles in the process-wide cache and in the cache folder; failing both, it spreads the input over
 * a grid and runs BuildTile on several threads. Either way it ends with a Detour mesh and a query
 * object on top of it. SamplePosition and CalculatePath use that query, and FloorHeight corrects
 * the heights it returns.
 */
#include "engine/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/NavMeshFile.h"

namespace wf {
namespace {

constexpr float kPi = 3.14159265358979f;
// Detour's own upper limit for vertices per polygon; dtCreateNavMeshData refuses a larger value.
constexpr int kVertsPerPoly = 6;
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxCorners = 1024;
constexpr int kMaxHullPoints = 64;  // the hull is found by brute force
// Side of the square xz bins that FloorHeight searches, in world units.
constexpr float kFloorCell = 4.0f;

// Ends of a path may lie this far from the mesh: a door step, a point a little above a floor.
const float kEndExtents[3] = {2.0f, 4.0f, 2.0f};

// Outcome of one BuildTile call. Null data with an empty error means the tile has nothing to walk
// on, which is not a failure. The struct has no destructor: whoever holds the result must dtFree
// the data or hand it to a mesh.
struct TileResult {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
    std::string error;
};

// What one tile is built from: indices of triangles and blocks.
struct TileInput {
    std::vector<int> triangles, blocks;
    bool empty() const { return triangles.empty() && blocks.empty(); }
};

// Recast's context with logging and timers off: a failure is reported through the return value.
class QuietContext : public rcContext {
public:
    QuietContext() : rcContext(false) {}
};

// Owns Recast's intermediate stages for one tile, so that each early return in BuildTile releases
// them. An allocation may fail and leave a null member; BuildTile tests for that, and Recast's
// free functions accept null.
struct Heightfields {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~Heightfields() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// A block's columns, as Recast would rasterise its triangles: every cell it touches gets one
// span from its bottom to its top, walkable as its top is level.
bool RasterizeBlock(rcContext& ctx, const NavMeshGeometry::Block& b, rcHeightfield& hf,
                    int flagMergeThreshold) {
    const float ics = 1.0f / hf.cs, ich = 1.0f / hf.ch;
    const float lo = b.lo.y - hf.bmin[1], hi = b.hi.y - hf.bmin[1];
    if (hi < 0 || lo > hf.bmax[1] - hf.bmin[1]) return true;
    if (b.hi.x < hf.bmin[0] || b.lo.x > hf.bmax[0] || b.hi.z < hf.bmin[2] || b.lo.z > hf.bmax[2])
        return true;
    // Heights become whole cells above the field's bottom, rounded outward: with cells 0.2 high, a
    // block from 0.5 to 1.1 covers 2 to 6. The lower bound smin + 1 gives a flat block, such as
    // one from AddQuad, a span one cell thick instead of an empty one.
    const int smin = std::clamp(static_cast<int>(std::floor(lo * ich)), 0, RC_SPAN_MAX_HEIGHT);
    const int smax =
        std::clamp(static_cast<int>(std::ceil(hi * ich)), smin + 1, RC_SPAN_MAX_HEIGHT);
    auto cell = [](float w, float origin, float inv, int count) {
        return std::clamp(static_cast<int>(std::floor((w - origin) * inv)), 0, count - 1);
    };
    // The bounds test above has already dropped blocks that miss the field, so clamping here
    // merely trims the parts that stick out past its edges.
    const int x0 = cell(b.lo.x, hf.bmin[0], ics, hf.width);
    const int x1 = cell(b.hi.x, hf.bmin[0], ics, hf.width);
    const int z0 = cell(b.lo.z, hf.bmin[2], ics, hf.height);
    const int z1 = cell(b.hi.z, hf.bmin[2], ics, hf.height);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            if (!rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin),
                           static_cast<unsigned short>(smax), RC_WALKABLE_AREA, flagMergeThreshold))
                return false;
    return true;
}

// Builds one tile from the triangles and blocks that touch it.
TileResult BuildTile(const NavMeshGeometry& g, const std::vector<unsigned char>& areas,
                     const TileInput& input, rcConfig cfg, int tx, int ty) {
    TileResult out;
    if (input.empty()) return out;
    QuietContext ctx;
    Heightfields h;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // cfg is this call's own copy, so moving its bounds from the whole grid to one tile does not
    // disturb other threads. The tile is widened by the border on both sides: 64 cells with a
    // border of 6 make a field 76 cells wide. Erosion and region building then see the
    // neighbouring geometry, and edges of adjacent tiles match.
    cfg.bmin[0] += static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[2] += static_cast<float>(ty) * tileWorld - border;
    cfg.bmax[0] = cfg.bmin[0] + tileWorld + 2 * border;
    cfg.bmax[2] = cfg.bmin[2] + tileWorld + 2 * border;
    cfg.width = cfg.tileSize + 2 * cfg.borderSize;
    cfg.height = cfg.tileSize + 2 * cfg.borderSize;

    auto fail = [&](const char* step) {
        out.error = fmt::format("tile ({}, {}): {} failed", tx, ty, step);
        return out;
    };
    if (!h.solid || !h.compact || !h.contours || !h.polys || !h.detail) return fail("allocation");
    if (!rcCreateHeightfield(&ctx, *h.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch))
        return fail("heightfield");
    if (!input.triangles.empty()) {
        std::vector<int> indices;
        std::vector<unsigned char> tileAreas;
        indices.reserve(input.triangles.size() * 3);
        tileAreas.reserve(input.triangles.size());
        for (int t : input.triangles) {
            // Indices still refer to the full vertex array, so vertices need no renumbering per
            // tile. Areas do need gathering, since Recast reads them in step with the triangles
            // passed in.
            for (int k = 0; k < 3; ++k)
                indices.push_back(g.triangles[static_cast<size_t>(t) * 3 + k]);
            tileAreas.push_back(areas[static_cast<size_t>(t)]);
        }
        const int nv = static_cast<int>(g.vertices.size() / 3);
        if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nv, indices.data(), tileAreas.data(),
                                  static_cast<int>(input.triangles.size()), *h.solid,
                                  cfg.walkableClimb))
            return fail("rasterisation");
    }
    for (int b : input.blocks)
        if (!RasterizeBlock(ctx, g.blocks[static_cast<size_t>(b)], *h.solid, cfg.walkableClimb))
            return fail("rasterisation");
    // This filter runs first because it makes low obstacles walkable again, such as kerbs and
    // steps within the climb height. The two after it can only take walkability away, at ledges
    // and under low ceilings, and must judge its result.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *h.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *h.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *h.solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *h.solid,
                                   *h.compact))
        return fail("compaction");
    // Shrinks the walkable area by the agent's radius. Queries can then treat the agent as a
    // point, since any point left on the mesh keeps that distance from walls and drops.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *h.compact)) return fail("erosion");
    // Layer partitioning: as good as watershed for tiles of open ground, and much faster.
    if (!rcBuildLayerRegions(&ctx, *h.compact, cfg.borderSize, cfg.minRegionArea))
        return fail("regions");
    if (!rcBuildContours(&ctx, *h.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *h.contours,
                         RC_CONTOUR_TESS_WALL_EDGES))
        return fail("contours");
    // Input without walkable ground ends here: data stays null, the error stays empty, and Build
    // leaves the tile out of the mesh.
    if (h.contours->nconts == 0) return out;
    if (!rcBuildPolyMesh(&ctx, *h.contours, cfg.maxVertsPerPoly, *h.polys)) return fail("polygons");
    if (!rcBuildPolyMeshDetail(&ctx, *h.polys, *h.compact, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *h.detail))
        return fail("detail mesh");
    rcPolyMesh& pm = *h.polys;
    if (pm.npolys == 0) return out;
    // Detour's default query filter skips polygons whose flags are zero, so walkable ones must
    // carry a flag to be found by the queries below.
    for (int i = 0; i < pm.npolys; ++i)
        pm.flags[i] = pm.areas[i] != RC_NULL_AREA ? NavMesh::kWalkFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = pm.verts;
    p.vertCount = pm.nverts;
    p.polys = pm.polys;
    p.polyAreas = pm.areas;
    p.polyFlags = pm.flags;
    p.polyCount = pm.npolys;
    p.nvp = pm.nvp;
    p.detailMeshes = h.detail->meshes;
    p.detailVerts = h.detail->verts;
    p.detailVertsCount = h.detail->nverts;
    p.detailTris = h.detail->tris;
    p.detailTriCount = h.detail->ntris;
    // The agent's sizes go back from whole cells to world units, so the tile records the rounded
    // values it was really built with.
    p.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
    p.walkableRadius = static_cast<float>(cfg.walkableRadius) * cfg.cs;
    p.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
    p.tileX = tx;
    p.tileY = ty;
    p.tileLayer = 0;
    rcVcopy(p.bmin, pm.bmin);
    rcVcopy(p.bmax, pm.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    // Every tile is given every link: Detour keeps those that start in it and joins the far
    // ends across tiles.
    std::vector<float> linkVerts;
    // These arrays run in parallel, one entry per link and six floats per link in linkVerts. The
    // create params hold bare pointers into them, so they must stay alive and unchanged until
    // dtCreateNavMeshData has run.
    std::vector<float> linkRadii;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned char> linkAreas, linkDirs;
    std::vector<unsigned int> linkIds;
    for (size_t i = 0; i < g.links.size(); ++i) {
        const NavMeshGeometry::Link& l = g.links[i];
        linkVerts.insert(linkVerts.end(),
                         {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
        linkRadii.push_back(l.radius);
        linkFlags.push_back(NavMesh::kWalkFlag);
        linkAreas.push_back(RC_WALKABLE_AREA);
        linkDirs.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        // The link's index in g.links becomes its user id in Detour.
        linkIds.push_back(static_cast<unsigned int>(i));
    }
    if (!g.links.empty()) {
        p.offMeshConVerts = linkVerts.data();
        p.offMeshConRad = linkRadii.data();
        p.offMeshConFlags = linkFlags.data();
        p.offMeshConAreas = linkAreas.data();
        p.offMeshConDir = linkDirs.data();
        p.offMeshConUserID = linkIds.data();
        p.offMeshConCount = static_cast<int>(g.links.size());
    }
    // Detour packs everything into one block from dtAlloc and copies what it needs, so Recast's
    // stages can be freed on return. The block itself passes to the caller through out.data.
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) return fail("tile data");
    out.polygons = pm.npolys;
    return out;
}

// Smallest number of bits that can number `count` items: 1 item needs 0 bits, 4 need 2 and 5 need
// 3.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

// Bit for bit, as a build would see it: 0 and -0 are not taken for one another.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    // memcmp is sound only for types without padding, whose stray bytes could differ between equal
    // values. Floats fail the first trait, because 0 and -0 compare equal, yet have no padding, so
    // they are let in by the second.
    static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T>);
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(const vec3& a, const vec3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// Compares in stored order, so the same triangles added in another order count as different input.
// Blocks and links are compared field by field because a link can contain padding after its bool.
// The sizes are checked first, which keeps the loops within both vectors.
bool SameInput(const NavMeshGeometry& a, const NavMeshGeometry& b) {
    if (!SameBits(a.vertices, b.vertices) || !SameBits(a.triangles, b.triangles) ||
        a.blocks.size() != b.blocks.size() || a.links.size() != b.links.size())
        return false;
    for (size_t i = 0; i < a.blocks.size(); ++i)
        if (!SameBits(a.blocks[i].lo, b.blocks[i].lo) || !SameBits(a.blocks[i].hi, b.blocks[i].hi))
            return false;
    for (size_t i = 0; i < a.links.size(); ++i) {
        const NavMeshGeometry::Link &x = a.links[i], &y = b.links[i];
        if (!SameBits(x.start, y.start) || !SameBits(x.end, y.end) ||
            !SameBits(x.radius, y.radius) || x.bidirectional != y.bidirectional)
            return false;
    }
    return true;
}

bool SameSettings(const NavMeshSettings& a, const NavMeshSettings& b) {
    // The thread count does not change the mesh.
    return SameBits(a.agentRadius, b.agentRadius) && SameBits(a.agentHeight, b.agentHeight) &&
           SameBits(a.agentMaxClimb, b.agentMaxClimb) &&
           SameBits(a.agentMaxSlope, b.agentMaxSlope) && SameBits(a.cellSize, b.cellSize) &&
           SameBits(a.cellHeight, b.cellHeight) && a.tileSize == b.tileSize &&
           SameBits(a.minRegion, b.minRegion);
}

// Finished builds of this process, newest first: their input and their tiles.
struct CachedBuild {
    NavMeshGeometry geometry;
    NavMeshSettings settings;
    // Plain copies of the tile bytes, independent of any live mesh.
    NavMeshBake bake;
};

// Guards g_cache. It is not recursive, so KeepBuild must not be called while it is held.
std::mutex g_cacheMutex;
std::deque<CachedBuild> g_cache;

// Besides the input, the code below and Detour's data format decide the tiles; a developer's
// rebuild of this file stamps it anew, so meshes baked by the old code are not read.
std::string_view BuildRecipe() {
    // Built once, on first use. The returned view stays valid because the string is static.
    static const std::string recipe =
        fmt::format("detour {} compiled {} {}", DT_NAVMESH_VERSION, __DATE__, __TIME__);
    return recipe;
}

void KeepBuild(CachedBuild cached) {
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    // Another thread may have built the same meanwhile: keep one.
    std::erase_if(g_cache, [&](const CachedBuild& c) {
        return SameSettings(c.settings, cached.settings) && SameInput(c.geometry, cached.geometry);
    });
    g_cache.push_front(std::move(cached));
    // One entry goes in per call, so removing one from the back, the least recently used, is
    // enough to stay within the limit.
    if (g_cache.size() > NavMesh::kKeptBuilds) g_cache.pop_back();
}

}  // namespace

// ---- geometry ---------------------------------------------------------------------------------

void NavMeshGeometry::AddTriangle(const vec3& a, const vec3& b, const vec3& c) {
    // Each triangle brings three vertices of its own; nothing is shared. The second triangle added
    // by this method alone therefore gets indices 3, 4 and 5.
    const int base = static_cast<int>(vertices.size() / 3);
    for (const vec3* v : {&a, &b, &c}) {
        vertices.push_back(v->x);
        vertices.push_back(v->y);
        vertices.push_back(v->z);
    }
    triangles.push_back(base);
    triangles.push_back(base + 1);
    triangles.push_back(base + 2);
}

// Orders the corners so that the normal points away from `inside`. The winding matters because
// Recast judges a triangle's slope by its normal: a floor wound the wrong way faces down and is
// not walkable.
void NavMeshGeometry::AddOutward(const vec3& a, const vec3& b, const vec3& c, const vec3& inside) {
    const vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) {
        AddTriangle(a, c, b);
    } else {
        AddTriangle(a, b, c);
    }
}

namespace {

// The corners' bounds, if every corner lies on them in each axis: a box lined up with the world.
bool AlignedBounds(const vec3* corners, int n, vec3* lo, vec3* hi) {
    constexpr float kSlack = 1e-3f;  // float noise of a turn by a multiple of 90 degrees
    *lo = *hi = corners[0];
    for (int i = 1; i < n; ++i) *lo = glm::min(*lo, corners[i]), *hi = glm::max(*hi, corners[i]);
    // Each coordinate has to match the low or the high bound, within the slack. A box turned by 45
    // degrees has corners between the bounds and fails.
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            if (std::abs(corners[i][k] - (*lo)[k]) > kSlack &&
                std::abs(corners[i][k] - (*hi)[k]) > kSlack)
                return false;
    return true;
}

}  // namespace

// Corners must be numbered as AddBox does it, with bit 0 for x, bit 1 for y and bit 2 for z,
// because the face table relies on it. A solid that lines up with the world becomes a single
// block, which RasterizeBlock fills without touching triangles; others become twelve triangles.
void NavMeshGeometry::AddHexahedron(const vec3 corners[8]) {
    vec3 lo, hi;
    if (AlignedBounds(corners, 8, &lo, &hi)) {
        blocks.push_back(Block{lo, hi});
        return;
    }
    // The average of the corners serves as the inner point that tells AddOutward which side of a
    // face is outside.
    vec3 inside(0.0f);
    for (int i = 0; i < 8; ++i) inside += corners[i] / 8.0f;
    // Each face as four corner indices going round it.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
        AddOutward(corners[f[0]], corners[f[1]], corners[f[2]], inside);
        AddOutward(corners[f[0]], corners[f[2]], corners[f[3]], inside);
    }
}

void NavMeshGeometry::AddBox(const vec3& center, const quat& rotation, const vec3& halfExtents) {
    vec3 corners[8];
    // The bits of i choose the sign of each axis: corner 5, binary 101, lies at +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const vec3 local((i & 1) ? halfExtents.x : -halfExtents.x,
                         (i & 2) ? halfExtents.y : -halfExtents.y,
                         (i & 4) ? halfExtents.z : -halfExtents.z);
        corners[i] = center + rotation * local;
    }
    AddHexahedron(corners);
}

void NavMeshGeometry::AddQuad(const vec3 corners[4], const vec3& up) {
    vec3 lo, hi;
    // A level quad facing up is stored as a block without height. One facing down must not be,
    // since blocks are rasterised as walkable; as triangles it keeps its normal and is rejected by
    // slope.
    if (up.y > 0 && AlignedBounds(corners, 4, &lo, &hi) && hi.y - lo.y < 1e-3f) {
        lo.y = hi.y;
        blocks.push_back(Block{lo, hi});
        return;
    }
    // Winds a triangle to face the side `up` points to, as a flat quad has no inside to measure
    // from.
    auto add = [&](const vec3& a, const vec3& b, const vec3& c) {
        if (glm::dot(glm::cross(b - a, c - a), up) < 0) {
            AddTriangle(a, c, b);
        } else {
            AddTriangle(a, b, c);
        }
    };
    add(corners[0], corners[1], corners[2]);
    add(corners[0], corners[2], corners[3]);
}

namespace {

// Local y is the shape's axis; the other axes swap in for x or z.
vec3 AlongAxis(const vec3& v, int axis) {
    // Swapping two axes mirrors the shape and would turn its triangles inside out. That does no
    // harm, because AddRings settles the winding afterwards from the finished positions.
    if (axis == 0) return vec3(v.y, v.x, v.z);
    if (axis == 2) return vec3(v.x, v.z, v.y);
    return v;
}

// Rings of a round solid round the local y axis, bottom to top: each ring's height and radius.
void AddRings(NavMeshGeometry& g, const vec3& center, const quat& rotation, int axis,
              const std::vector<std::pair<float, float>>& rings, int segments) {
    auto point = [&](size_t ring, int s) {
        const float angle = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const auto [y, r] = rings[ring];
        return center +
               rotation * AlongAxis(vec3(r * std::cos(angle), y, r * std::sin(angle)), axis);
    };
    const vec3 bottom = center + rotation * AlongAxis(vec3(0, rings.front().first, 0), axis);
    const vec3 top = center + rotation * AlongAxis(vec3(0, rings.back().first, 0), axis);
    auto outward = [&](const vec3& a, const vec3& b, const vec3& c) {
        const vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, n) < 1e-12f) return;  // the pole of a sphere
        // The centre stands in for the inner point, so the rings must describe a solid that is
        // convex around it.
        if (glm::dot(n, (a + b + c) / 3.0f - center) < 0) {
            g.AddTriangle(a, c, b);
        } else {
            g.AddTriangle(a, b, c);
        }
    };
    for (int s = 0; s < segments; ++s) {
        // The last segment wraps to point 0 and reuses exactly its angle, which closes the ring
        // without a gap.
        const int n = (s + 1) % segments;
        // Fans close both ends. For a cylinder they form the flat discs; for a capsule the end
        // rings have radius 0, so these triangles have no area and are dropped.
        outward(bottom, point(0, s), point(0, n));
        outward(top, point(rings.size() - 1, n), point(rings.size() - 1, s));
        for (size_t r = 0; r + 1 < rings.size(); ++r) {
            outward(point(r, s), point(r + 1, s), point(r + 1, n));
            outward(point(r, s), point(r + 1, n), point(r, n));
        }
    }
}

}  // namespace

void NavMeshGeometry::AddCapsule(const vec3& center, const quat& rotation, int axis, float radius,
                                 float height) {
    constexpr int kCapRings = 4;
    // Half the length of the straight part; `height` includes both caps. A height of 2 with radius
    // 0.5 gives 0.5. If the height is less than twice the radius, this becomes 0 and the shape is
    // a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<std::pair<float, float>> rings;
    for (int i = 1; i <= kCapRings; ++i) {  // lower cap, from just above its pole to the equator
        const float a = 0.5f * kPi * static_cast<float>(i) / kCapRings;
        // The angle runs from the pole to the equator in steps of 22.5 degrees. With half = 0.5
        // and radius 0.5, i = 2 is at 45 degrees: a ring of radius 0.354 at height -0.854, while
        // the pole lies at -1.
        rings.emplace_back(-half - radius * std::cos(a), radius * std::sin(a));
    }
    for (int i = kCapRings; i >= 1; --i) {
        const float a = 0.5f * kPi * static_cast<float>(i) / kCapRings;
        rings.emplace_back(half + radius * std::cos(a), radius * std::sin(a));
    }
    // The poles close the rings.
    rings.insert(rings.begin(), {-half - radius, 0.0f});
    rings.emplace_back(half + radius, 0.0f);
    AddRings(*this, center, rotation, axis, rings, 12);
}

void NavMeshGeometry::AddSphere(const vec3& center, float radius) {
    // A height of twice the radius leaves no straight part. The two equator rings then coincide,
    // and the band between them is dropped as having no area.
    AddCapsule(center, quat(1, 0, 0, 0), 1, radius, 2 * radius);
}

void NavMeshGeometry::AddCylinder(const vec3& center, const quat& rotation, int axis, float radius,
                                  float height) {
    // Two rings make a single band for the side, and AddRings adds the discs at the ends.
    AddRings(*this, center, rotation, axis, {{-height * 0.5f, radius}, {height * 0.5f, radius}},
             12);
}

void NavMeshGeometry::AddHull(const std::vector<vec3>& input) {
    std::vector<vec3> pts;
    // Points closer than 1e-4 to one already kept are dropped, so near-duplicates neither count
    // towards the limit nor form sliver triples.
    for (const vec3& p : input)
        if (std::none_of(pts.begin(), pts.end(),
                         [&](const vec3& q) { return glm::distance(p, q) < 1e-4f; }))
            pts.push_back(p);
    if (pts.size() < 3) return;
    // At the limit of 64 points there are 41,664 triples, each tested against up to 64 points, or
    // about 2.7 million tests. The cost grows with the fourth power of the count.
    if (pts.size() > kMaxHullPoints) {
        // Too many for the brute force: their bounds stand in.
        vec3 lo = pts[0], hi = pts[0];
        for (const vec3& p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
        AddBox((lo + hi) * 0.5f, quat(1, 0, 0, 0), (hi - lo) * 0.5f);
        return;
    }
    vec3 inside(0.0f);
    for (const vec3& p : pts) inside += p / static_cast<float>(pts.size());
    // A triple is a face when no point lies in front of its plane. Faces of more than three
    // points give overlapping triangles, which rasterise the same.
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (size_t k = j + 1; k < n; ++k) {
                vec3 normal = glm::cross(pts[j] - pts[i], pts[k] - pts[i]);
                const float len = glm::length(normal);
                // Three points on a line span no plane, and dividing by their length would give a
                // meaningless normal.
                if (len < 1e-6f) continue;
                normal /= len;
                // Turns the normal away from the middle, so that one comparison below is enough to
                // tell whether a point lies in front.
                if (glm::dot(normal, pts[i] - inside) < 0) normal = -normal;
                bool face = true;
                for (size_t m = 0; m < n && face; ++m)
                    face = glm::dot(normal, pts[m] - pts[i]) <= 1e-4f;
                // The tolerance lets points in the same plane pass, so the four corners of a
                // cube's side produce four overlapping triangles.
                if (face) AddOutward(pts[i], pts[j], pts[k], inside);
            }
}

float NavMeshPath::length() const {
    // A path with no corners or a single one has length 0.
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

// ---- the mesh ---------------------------------------------------------------------------------

void NavMesh::MeshDeleter::operator()(dtNavMesh* m) const {
    // Detour allocates its objects through its own allocator, so they must be returned through its
    // free functions and not by delete.
    dtFreeNavMesh(m);
}
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* q) const {
    dtFreeNavMeshQuery(q);
}

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

// The query goes first because it keeps a pointer to the mesh. settings_ and cacheFolder_ are
// kept: Build sets the former again, and the folder has to last from one build to the next.
void NavMesh::Clear() {
    query_.reset();
    mesh_.reset();
    floors_.clear();
    floorBins_.clear();
    floorColumns_ = floorRows_ = 0;
    polygons_ = 0;
    tiles_ = 0;
    reused_ = false;
    readFromDisk_ = false;
}

bool NavMesh::Build(const NavMeshGeometry& g, const NavMeshSettings& s, std::string* error) {
    Clear();
    settings_ = s;
    // Empty input counts as success and leaves the object without a mesh.
    if (g.empty()) return true;
    // Drops whatever has been set up so far, so a failed build leaves an empty mesh and never half
    // of one. Tiles not yet given to the mesh are outside its reach; callers release those with
    // freeAll first.
    auto fail = [&](std::string what) {
        Clear();
        if (error) *error = std::move(what);
        return false;
    };

    const int nv = static_cast<int>(g.vertices.size() / 3);
    const int nt = static_cast<int>(g.triangleCount());
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Lengths become whole cells on the cautious side: height and radius round up, climb rounds
    // down. With cells 0.2 high, a height of 1.9 gives 10 and a climb of 0.5 gives 2. The small
    // subtraction keeps a radius ratio of 3.00001 at 3 cells instead of 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - 1e-4f));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // minRegion is an area, so it is divided by the area of a cell: 2 with cells of 0.5 gives 8.
    cfg.minRegionArea = static_cast<int>(s.minRegion / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = kVertsPerPoly;
    // Must exceed the radius, since erosion eats that far in from the field's edge; the extra
    // cells keep its effects out of the tile proper.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    vec3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < nv; ++i) {
        const vec3 v(g.vertices[i * 3], g.vertices[i * 3 + 1], g.vertices[i * 3 + 2]);
        lo = glm::min(lo, v), hi = glm::max(hi, v);
    }
    for (const auto& b : g.blocks) lo = glm::min(lo, b.lo), hi = glm::max(hi, b.hi);
    hi.y += s.agentHeight;  // head room above the highest floor, so its spans are kept
    rcVcopy(cfg.bmin, &lo.x);
    rcVcopy(cfg.bmax, &hi.x);
    int gw = 0, gh = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
    // A tile size of 0 or less puts the whole grid in one tile. Otherwise the counts round up: 130
    // cells with tiles of 64 need 3 columns.
    cfg.tileSize = s.tileSize > 0 ? s.tileSize : std::max(gw, gh);
    const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize;
    const int th = (gh + cfg.tileSize - 1) / cfg.tileSize;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;

    // Zero is Recast's null area. The call below marks the triangles that are not too steep and
    // leaves the rest at zero.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    {
        QuietContext ctx;
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nv,
                                g.triangles.data(), nt, areas.data());
    }
    // This comes before the cache lookups because the floors are not part of a bake: a mesh taken
    // from memory or disk needs them just as much as a new one.
    BuildFloors(g, areas, vec2(lo.x, lo.z), vec2(hi.x, hi.z));

    {
        // The lock is held through Adopt as well, since another thread could otherwise evict or
        // move the entry while its tiles are being copied.
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        for (auto it = g_cache.begin(); it != g_cache.end(); ++it) {
            if (!SameSettings(it->settings, s) || !SameInput(it->geometry, g)) continue;
            // With [A, B, C] and a match at C, the order becomes [C, A, B]. The iterator may now
            // point to another entry, so the bake is taken from the front.
            std::rotate(g_cache.begin(), it, it + 1);  // most recently used first
            std::string why;
            if (!Adopt(g_cache.front().bake, &why)) return fail(why);
            reused_ = true;
            return true;
        }
    }
    NavMeshKey key;
    if (!cacheFolder_.empty()) {
        key = navmesh_file::KeyFor(g, s, BuildRecipe());
        NavMeshBake baked;
        if (navmesh_file::Load(cacheFolder_, key, &baked)) {
            std::string why;
            if (Adopt(baked, &why)) {
                readFromDisk_ = true;
                // Puts the loaded tiles in memory too, so the next build with the same input does
                // not read the file again.
                KeepBuild(CachedBuild{g, s, std::move(baked)});
                return true;
            }
            // Whole and of the right input, yet Detour will not take it: build, and replace it.
            Log::Warning(fmt::format("Navigation mesh file {} ignored: {}",
                                     cacheFolder_ + "/" + key.FileName(), why));
            // Adopt may have stopped halfway, so its mesh and counts are dropped. Clear would be
            // too much here: it would also throw away the floors, which the new build still needs.
            query_.reset(), mesh_.reset();
            polygons_ = tiles_ = 0;
        }
    }

    // Each triangle and block goes to every tile its bounds touch, border included.
    std::vector<TileInput> bins(static_cast<size_t>(tw) * th);
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // Tiles overlap by their borders, so the bounds are widened before they are turned into cells.
    // With tiles 12.8 wide, a border of 1 and the origin at 0, a triangle from x = 12.0 to 12.5
    // reaches 13.5 and goes to tiles 0 and 1. The y of these vec2 values is world z.
    auto spread = [&](vec2 from, vec2 to, auto add) {
        auto cell = [&](float w, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((w - origin) / tileWorld)), 0, count - 1);
        };
        const int x0 = cell(from.x - border, cfg.bmin[0], tw);
        const int x1 = cell(to.x + border, cfg.bmin[0], tw);
        const int y0 = cell(from.y - border, cfg.bmin[2], th);
        const int y1 = cell(to.y + border, cfg.bmin[2], th);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) add(bins[static_cast<size_t>(y) * tw + x]);
    };
    for (int t = 0; t < nt; ++t) {
        vec2 from(1e30f), to(-1e30f);
        for (int k = 0; k < 3; ++k) {
            const float* v = &g.vertices[static_cast<size_t>(g.triangles[t * 3 + k]) * 3];
            from = glm::min(from, vec2(v[0], v[2])), to = glm::max(to, vec2(v[0], v[2]));
        }
        spread(from, to, [t](TileInput& in) { in.triangles.push_back(t); });
    }
    for (int b = 0; b < static_cast<int>(g.blocks.size()); ++b) {
        const auto& k = g.blocks[static_cast<size_t>(b)];
        spread(vec2(k.lo.x, k.lo.z), vec2(k.hi.x, k.hi.z),
               [b](TileInput& in) { in.blocks.push_back(b); });
    }

    std::vector<TileResult> results(bins.size());
    // Workers claim tile numbers from this counter, so no tile is built twice. They share the
    // input read-only and write to separate elements of `results`, which is sized beforehand and
    // never grows, so no lock is needed.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < bins.size(); i = next++)
            results[i] = BuildTile(g, areas, bins[i], cfg, static_cast<int>(i % tw),
                                   static_cast<int>(i / tw));
    };
    unsigned threads = s.maxThreads > 0 ? static_cast<unsigned>(s.maxThreads)
                                        : std::min(8u, std::thread::hardware_concurrency());
    // hardware_concurrency may return 0, which becomes 1 here. More threads than tiles would have
    // nothing to do.
    threads = std::clamp(threads, 1u, static_cast<unsigned>(bins.size()));
    {
        std::vector<std::jthread> pool;
        // Starts at 1 because the calling thread works too. The pool's destructor joins the others
        // at the end of this block, so all results are complete before they are read.
        for (unsigned i = 1; i < threads; ++i) pool.emplace_back(work);
        work();
    }

    auto freeAll = [&] {
        // Pointers are cleared as they are freed, and dtFree accepts null, so tiles that are empty
        // or already owned by the mesh pass through harmlessly.
        for (TileResult& r : results) dtFree(r.data), r.data = nullptr;
    };
    int maxPolys = 1;
    for (const TileResult& r : results) {
        if (!r.error.empty()) {
            std::string e = r.error;
            freeAll();
            return fail(e);
        }
        // A tile keeps a polygon of its own for each link that starts in it.
        if (r.data) maxPolys = std::max(maxPolys, r.polygons + static_cast<int>(g.links.size()));
    }
    const int tileBits = BitsFor(static_cast<int>(bins.size()));
    const int polyBits = BitsFor(maxPolys);
    // 1000 tiles need 10 bits and 4096 polygons 12, which just fits; 4097 polygons need 13 and are
    // refused.
    if (tileBits + polyBits > 22) {  // Detour's polygon references are 32 bits, 10 of them salt
        freeAll();
        return fail(
            fmt::format("{} tiles of up to {} polygons do not fit polygon references; "
                        "change the tile size",
                        bins.size(), maxPolys));
    }

    CachedBuild cached;
    dtNavMeshParams params{};
    // The same corner that BuildTile counts its offsets from, so Detour's tile coordinates agree
    // with the positions of the polygons.
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    mesh_.reset(dtAllocNavMesh());
    if (!mesh_ || dtStatusFailed(mesh_->init(&params))) {
        freeAll();
        return fail("Detour could not set up the mesh");
    }
    for (TileResult& r : results) {
        if (!r.data) continue;
        // The bytes are copied before addTile, because Detour writes its links into the tile it is
        // given. The cache and the file thus hold tiles in the state in which they were built.
        cached.bake.tiles.emplace_back(r.data, r.data + r.size);
        // DT_TILE_FREE_DATA makes the mesh free the tile when it is destroyed. A rejected tile is
        // still ours: its pointer remains set, so freeAll releases it along with the tiles not yet
        // added.
        if (dtStatusFailed(mesh_->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            freeAll();
            return fail("Detour rejected a tile");
        }
        r.data = nullptr;  // the mesh owns it now
        polygons_ += r.polygons;
        ++tiles_;
    }
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kMaxQueryNodes)))
        return fail("Detour could not set up queries");

    NavMeshBakeParams& bp = cached.bake.params;
    rcVcopy(bp.orig, params.orig);
    bp.tileWidth = params.tileWidth, bp.tileHeight = params.tileHeight;
    bp.maxTiles = params.maxTiles, bp.maxPolys = params.maxPolys;
    cached.bake.polygons = polygons_;
    // The key was computed above under the same condition, before the file was looked for.
    if (!cacheFolder_.empty()) navmesh_file::Save(cacheFolder_, key, cached.bake);
    cached.geometry = g;
    cached.settings = s;
    // Reached after the mesh and the query are both ready, so failed builds never enter the cache.
    KeepBuild(std::move(cached));
    return true;
}

// Sets up mesh and query from finished tiles, without Recast. On failure it fills `why`, which
// must not be null, and leaves mesh_ partly filled; the caller has to reset it.
bool NavMesh::Adopt(const NavMeshBake& bake, std::string* why) {
    dtNavMeshParams params{};
    rcVcopy(params.orig, bake.params.orig);
    params.tileWidth = bake.params.tileWidth;
    params.tileHeight = bake.params.tileHeight;
    params.maxTiles = bake.params.maxTiles;
    params.maxPolys = bake.params.maxPolys;
    mesh_.reset(dtAllocNavMesh());
    if (!mesh_ || dtStatusFailed(mesh_->init(&params))) {
        *why = "Detour could not set up the mesh";
        return false;
    }
    for (const auto& tile : bake.tiles) {
        // The mesh needs a block of its own: it writes links into it and later frees it with
        // Detour's allocator. The bake stays untouched and can serve further meshes.
        auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
        if (!data) {
            *why = "out of memory";
            return false;
        }
        std::memcpy(data, tile.data(), tile.size());
        if (dtStatusFailed(mesh_->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0,
                                          nullptr))) {
            // The mesh takes ownership only when it accepts the tile. Those added earlier are
            // freed along with the mesh.
            dtFree(data);
            *why = "Detour rejected a tile";
            return false;
        }
    }
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kMaxQueryNodes))) {
        *why = "Detour could not set up queries";
        return false;
    }
    polygons_ = bake.polygons;
    tiles_ = static_cast<int>(bake.tiles.size());
    return true;
}

std::string NavMesh::CacheFileName(const NavMeshGeometry& g, const NavMeshSettings& s) {
    // Uses the same key as Build, so the name matches the file that Build would read or write for
    // this input.
    return navmesh_file::KeyFor(g, s, BuildRecipe()).FileName();
}

void NavMesh::ForgetBuilds() {
    // Empties only the cache in memory. Files stay on disk, and meshes already built are
    // unaffected because they hold their own tiles.
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    g_cache.clear();
}

void NavMesh::BuildFloors(const NavMeshGeometry& g, const std::vector<unsigned char>& areas,
                          const vec2& lo, const vec2& hi) {
    // Origin and grid size must be set before `add` runs, since FloorCell reads them. At least one
    // column and row are kept, even for input without any extent.
    floorOrigin_ = lo;
    floorColumns_ = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / kFloorCell)));
    floorRows_ = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / kFloorCell)));
    floorBins_.assign(static_cast<size_t>(floorColumns_) * floorRows_, {});
    auto add = [&](const vec3& a, const vec3& b, const vec3& c) {
        // Bins hold triangle numbers, so triangle t has its corners at floors_[3 * t] and the two
        // entries after it. A triangle is listed in each bin its bounds touch, which lets
        // FloorHeight look in a single bin.
        const int index = static_cast<int>(floors_.size() / 3);
        floors_.push_back(a), floors_.push_back(b), floors_.push_back(c);
        const glm::ivec2 c0 =
            FloorCell(glm::min(glm::min(vec2(a.x, a.z), vec2(b.x, b.z)), vec2(c.x, c.z)));
        const glm::ivec2 c1 =
            FloorCell(glm::max(glm::max(vec2(a.x, a.z), vec2(b.x, b.z)), vec2(c.x, c.z)));
        for (int y = c0.y; y <= c1.y; ++y)
            for (int x = c0.x; x <= c1.x; ++x)
                floorBins_[static_cast<size_t>(y) * floorColumns_ + x].push_back(index);
    };
    auto vertex = [&](int t, int k) {
        const float* v = &g.vertices[static_cast<size_t>(g.triangles[t * 3 + k]) * 3];
        return vec3(v[0], v[1], v[2]);
    };
    for (int t = 0; t < static_cast<int>(g.triangleCount()); ++t)
        if (areas[static_cast<size_t>(t)] != RC_NULL_AREA)
            add(vertex(t, 0), vertex(t, 1), vertex(t, 2));
    for (const auto& b : g.blocks) {
        // A block contributes its top face, split into two triangles.
        const float y = b.hi.y;
        add(vec3(b.lo.x, y, b.lo.z), vec3(b.hi.x, y, b.lo.z), vec3(b.hi.x, y, b.hi.z));
        add(vec3(b.lo.x, y, b.lo.z), vec3(b.hi.x, y, b.hi.z), vec3(b.lo.x, y, b.hi.z));
    }
}

glm::ivec2 NavMesh::FloorCell(const vec2& p) const {
    const vec2 c = glm::floor((p - floorOrigin_) / kFloorCell);
    // Points outside the grid fall into the nearest edge bin. With the origin at 0, x = 9.5 gives
    // column 2 and x = -3 gives column 0.
    return glm::ivec2(std::clamp(static_cast<int>(c.x), 0, floorColumns_ - 1),
                      std::clamp(static_cast<int>(c.y), 0, floorRows_ - 1));
}

float NavMesh::FloorHeight(const vec3& p) const {
    // Without floors there is nothing to correct against, and the given height is returned.
    if (floorBins_.empty()) return p.y;
    // Recast's floor lies up to a cell height above the true one, the detail mesh as much again.
    const float lowest = p.y - 2 * settings_.cellHeight - 1e-3f;
    // With a cell height of 0.2 and p.y = 3.0, floors between 2.599 and 3.201 are considered. The
    // narrow window keeps a floor of another storey from being taken, and the highest match within
    // it wins.
    const float highest = p.y + settings_.cellHeight + 1e-3f;
    float best = -1e30f;
    const glm::ivec2 c = FloorCell(vec2(p.x, p.z));
    for (int t : floorBins_[static_cast<size_t>(c.y) * floorColumns_ + c.x]) {
        const vec3& a = floors_[static_cast<size_t>(t) * 3];
        const vec3& b = floors_[static_cast<size_t>(t) * 3 + 1];
        const vec3& d = floors_[static_cast<size_t>(t) * 3 + 2];
        // Barycentric coordinates in the xz plane.
        const vec2 v0(b.x - a.x, b.z - a.z), v1(d.x - a.x, d.z - a.z), v2(p.x - a.x, p.z - a.z);
        const float den = v0.x * v1.y - v1.x * v0.y;
        // `den` is twice the triangle's signed area seen from above. Near zero it stands on edge,
        // and the division would blow up.
        if (std::abs(den) < 1e-9f) continue;
        const float u = (v2.x * v1.y - v1.x * v2.y) / den;
        const float v = (v0.x * v2.y - v2.x * v0.y) / den;
        // The slack lets a point on an edge shared by two triangles match despite rounding,
        // instead of slipping between them.
        if (u < -1e-4f || v < -1e-4f || u + v > 1 + 1e-4f) continue;
        const float y = a.y + u * (b.y - a.y) + v * (d.y - a.y);
        if (y >= lowest && y <= highest) best = std::max(best, y);
    }
    return best > -1e29f ? best : p.y;
}

bool NavMesh::SamplePosition(const vec3& position, float maxDistance, vec3* onMesh) const {
    if (empty()) return false;
    // Half sizes of a search box, twice as tall as it is wide. As it is a box and not a sphere, a
    // result near its corner can be farther away than maxDistance.
    const float ext[3] = {maxDistance, 2 * maxDistance, maxDistance};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success even when the box holds no polygon, so the reference has to be
    // checked as well. onMesh is left alone when false is returned.
    if (dtStatusFailed(query_->findNearestPoly(&position.x, ext, &filter, &ref, nearest)) || !ref)
        return false;
    if (onMesh) {
        *onMesh = vec3(nearest[0], nearest[1], nearest[2]);
        onMesh->y = FloorHeight(*onMesh);
    }
    return true;
}

bool NavMesh::CalculatePath(const vec3& from, const vec3& to, NavMeshPath* path) const {
    // Reset first, so a failed call leaves an empty path and not the previous one.
    if (path) *path = NavMeshPath{};
    if (empty()) return false;
    dtQueryFilter filter;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    // The references start at zero and stay so if nothing is within reach, which is why they are
    // tested instead of the returned statuses.
    query_->findNearestPoly(&from.x, kEndExtents, &filter, &startRef, start);
    query_->findNearestPoly(&to.x, kEndExtents, &filter, &endRef, end);
    if (!startRef || !endRef) return false;
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    // Finds the chain of polygons to cross. Detour keeps its search nodes inside the query object,
    // so path searches on one NavMesh must not overlap between threads, although this method is
    // const.
    const dtStatus status = query_->findPath(startRef, endRef, start, end, &filter, polys.data(),
                                             &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    std::vector<float> corners(kMaxCorners * 3);
    int ncorners = 0;
    // Pulls the route tight through that chain, leaving corners where it has to turn. If the goal
    // was not reached, Detour moves the end to the nearest point of the last polygon.
    if (dtStatusFailed(query_->findStraightPath(start, end, polys.data(), count, corners.data(),
                                                nullptr, nullptr, &ncorners, kMaxCorners)))
        return false;
    if (path) {
        for (int i = 0; i < ncorners; ++i) {
            const vec3 c(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
            path->corners.emplace_back(c.x, FloorHeight(c), c.z);
        }
        // An unreachable goal still returns true, with a path to the closest place found and
        // `complete` false. Comparing the last polygon also catches a chain cut off at
        // kMaxPathPolys.
        path->complete = !dtStatusDetail(status, DT_PARTIAL_RESULT) && polys[count - 1] == endRef;
    }
    return true;
}

}  // namespace wf
