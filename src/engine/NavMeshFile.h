// Navigation meshes baked to files, so a fresh process skips the Recast build of a world it has
// built before. A file is named after a digest of the exact input (geometry, links, settings but
// the thread count) and holds, besides Detour's tiles, what proves it belongs to that input and
// arrived whole: a magic, the format version, the input's length and digest, and a digest of the
// rest. Anything that fails a check is ignored (one log line) and the caller builds as if there
// were no file. Files are written to a temporary name and renamed, and only the few most recently
// used are kept.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/NavMesh.h"
#include "engine/Sha256.h"

namespace wf {

// Detour's parameters of a tiled mesh, as dtNavMeshParams has them.
struct NavMeshBakeParams {
    float orig[3] = {0, 0, 0};
    float tileWidth = 0, tileHeight = 0;
    int maxTiles = 0, maxPolys = 0;
};

struct NavMeshBake {
    NavMeshBakeParams params;
    std::vector<std::vector<unsigned char>>
        tiles;  // Detour tile data, as dtCreateNavMeshData made it
    int polygons = 0;
};

struct NavMeshKey {
    uint64_t inputSize = 0;  // bytes the digest was taken over
    Sha256::Digest digest{};

    std::string FileName() const;  // "<hex digest>.navmesh"
    bool operator==(const NavMeshKey&) const = default;
};

namespace navmesh_file {

constexpr uint32_t kVersion = 1;
constexpr size_t kKeptFiles = NavMesh::kKeptFiles;
inline constexpr char kMagic[8] = {'W', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};

// `recipe` names what else decides the tiles (the build code, Detour's version): a file baked by
// another build of the game must not be taken for this one's.
NavMeshKey KeyFor(const NavMeshGeometry& geometry, const NavMeshSettings& settings,
                  std::string_view recipe);

// The file's bytes, and reading them back. Read returns false with *why set when the bytes are
// not a whole file of this version made for `key`.
std::string Encode(const NavMeshKey& key, const NavMeshBake& bake);
bool Decode(const std::string& bytes, const NavMeshKey& key, NavMeshBake* out, std::string* why);

// From and to the folder. A missing file is quietly false; a bad one is logged and false. A
// failed write is logged and otherwise costs nothing.
bool Load(const std::string& folder, const NavMeshKey& key, NavMeshBake* out);
bool Save(const std::string& folder, const NavMeshKey& key, const NavMeshBake& bake);

}  // namespace navmesh_file
}  // namespace wf
