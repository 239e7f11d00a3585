/*
 * Stores baked navigation tiles in a cache folder and reads them back, under a name made from a
 * SHA-256 digest of everything that shaped them. KeyFor computes that digest; Save encodes a bake
 * behind a header and puts it in place by rename, then trims the folder; Load reads the file and
 * lets Decode check it before the tiles are accepted. Encode and Decode must agree on the order
 * and width of each value, as nothing in the file describes its layout. Numbers are written as
 * they lie in memory, in the machine's own byte order.
 */
#include "engine/NavMeshFile.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <type_traits>

#include <fmt/format.h>

#include "engine/Log.h"

namespace wf {
namespace fs = std::filesystem;

std::string NavMeshKey::FileName() const {
    return Sha256::Hex(digest) + ".navmesh";
}

namespace navmesh_file {
namespace {

constexpr const char* kExtension = ".navmesh";
// Magic, version, input size, input digest, payload size, payload digest.
constexpr size_t kHeaderSize = 8 + 4 + 8 + 32 + 8 + 32;

// Feeds the hasher and counts what it was fed.
struct KeyWriter {
    Sha256 hash;
    uint64_t size = 0;
    void Bytes(const void* p, size_t n) { hash.Update(p, n), size += n; }
    template <class T>
    void Value(const T& v) {
        // Structs are refused because their padding bytes are indeterminate and could give equal
        // inputs different digests; vectors go in by component instead.
        static_assert(std::is_arithmetic_v<T>);
        Bytes(&v, sizeof v);
    }
    void Vec(const vec3& v) { Value(v.x), Value(v.y), Value(v.z); }
};

class Writer {
public:
    std::string bytes;
    void Raw(const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); }
    template <class T>
    void Value(const T& v) {
        static_assert(std::is_arithmetic_v<T>);
        Raw(&v, sizeof v);
    }
};

class Reader {
public:
    Reader(const char* p, size_t n) : p_(p), end_(p + n) {}
    bool Raw(void* out, size_t n) {
        // Compares with the bytes left rather than computing p_ + n, which for a corrupt, huge n
        // would point outside the buffer. A failed read copies nothing and does not advance.
        if (static_cast<size_t>(end_ - p_) < n) return false;
        std::memcpy(out, p_, n);
        p_ += n;
        return true;
    }
    template <class T>
    bool Value(T* v) {
        return Raw(v, sizeof *v);
    }
    size_t left() const { return static_cast<size_t>(end_ - p_); }

private:
    const char* p_;
    const char* end_;
};

// Writes the parameters, the polygon and tile counts, then each tile as its length followed by its
// bytes. ParsePayload reads the same sequence, so the two change together, along with kVersion.
std::string Payload(const NavMeshBake& bake) {
    Writer w;
    const NavMeshBakeParams& p = bake.params;
    for (float f : p.orig) w.Value(f);
    w.Value(p.tileWidth), w.Value(p.tileHeight);
    // The casts pin the width in the file to what the reader expects, whatever integer types the
    // structs use.
    w.Value(static_cast<int32_t>(p.maxTiles)), w.Value(static_cast<int32_t>(p.maxPolys));
    w.Value(static_cast<int32_t>(bake.polygons));
    w.Value(static_cast<uint32_t>(bake.tiles.size()));
    for (const auto& tile : bake.tiles) {
        w.Value(static_cast<uint32_t>(tile.size()));
        w.Raw(tile.data(), tile.size());
    }
    // A member is not moved implicitly on return; without the move the whole buffer would be
    // copied.
    return std::move(w.bytes);
}

// Builds the result in a local bake and moves it to *out only at the end, so a failure leaves *out
// as it was.
bool ParsePayload(Reader r, NavMeshBake* out, std::string* why) {
    NavMeshBake b;
    int32_t maxTiles = 0, maxPolys = 0, polygons = 0;
    uint32_t tiles = 0;
    // The chain stops at the first short read, and ok carries that through the range checks. With
    // 40 bytes left after the counts, for instance, a tile count above 10 is refused.
    bool ok = r.Raw(b.params.orig, sizeof b.params.orig) && r.Value(&b.params.tileWidth) &&
              r.Value(&b.params.tileHeight) && r.Value(&maxTiles) && r.Value(&maxPolys) &&
              r.Value(&polygons) && r.Value(&tiles);
    // Each tile takes at least its length: a count beyond that is a lie, not a reason to allocate.
    // Detour's references have 22 bits for tile and polygon together.
    ok = ok && maxTiles > 0 && maxPolys > 0 && maxTiles <= (1 << 22) && maxPolys <= (1 << 22) &&
         polygons >= 0 && tiles <= r.left() / 4 && tiles <= static_cast<uint32_t>(maxTiles);
    for (uint32_t i = 0; ok && i < tiles; ++i) {
        uint32_t size = 0;
        // The length is checked against the bytes left before it is used to allocate. Empty tiles
        // are refused too.
        ok = r.Value(&size) && size > 0 && size <= r.left();
        if (!ok) break;
        std::vector<unsigned char>& tile = b.tiles.emplace_back(size);
        ok = r.Raw(tile.data(), size);
    }
    // Bytes left over after the last tile are as much an error as too few.
    if (!ok || r.left() != 0) {
        *why = "its contents are malformed";
        return false;
    }
    b.params.maxTiles = maxTiles, b.params.maxPolys = maxPolys, b.polygons = polygons;
    *out = std::move(b);
    return true;
}

// Together with the process id this gives each save its own temporary name, so threads and
// processes sharing a folder do not write into the same one.
std::atomic<unsigned> g_tempCounter{0};

// Drops all but the newest few mesh files, and temporary files a crash left behind.
void Trim(const fs::path& folder) {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    const auto now = fs::file_time_type::clock::now();
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const fs::path& p = e.path();
        std::error_code fec;
        const fs::file_time_type when = fs::last_write_time(p, fec);
        // Another process may remove an entry while the folder is being listed, so one that cannot
        // be examined is skipped.
        if (fec || !e.is_regular_file(fec)) continue;
        const std::string name = p.filename().string();
        // A temporary name such as x.navmesh.tmp-12-0 has the extension .tmp-12-0, so it does not
        // count as a mesh file here. It is removed only after an hour, since a younger one may
        // still be being written.
        if (p.extension() == kExtension) {
            files.emplace_back(when, p);
        } else if (name.find(".navmesh.tmp-") != std::string::npos &&
                   now - when > std::chrono::hours(1)) {
            fs::remove(p, fec);
        }
    }
    if (files.size() <= kKeptFiles) return;
    // Newest first; Load renews a file's time, so this orders by last use rather than by creation.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = kKeptFiles; i < files.size(); ++i) fs::remove(files[i].second, ec);
}

}  // namespace

// Hashes the format version, the recipe, the settings and the geometry, in a fixed order. Changing
// any of them, even just the order of the triangles, leads to another file name.
NavMeshKey KeyFor(const NavMeshGeometry& g, const NavMeshSettings& s, std::string_view recipe) {
    KeyWriter k;
    k.Value(kVersion);
    k.Value(static_cast<uint64_t>(recipe.size()));
    k.Bytes(recipe.data(), recipe.size());
    // The settings that shape the mesh; the thread count does not.
    k.Value(s.agentRadius), k.Value(s.agentHeight), k.Value(s.agentMaxClimb);
    k.Value(s.agentMaxSlope), k.Value(s.cellSize), k.Value(s.cellHeight);
    k.Value(s.tileSize), k.Value(s.minRegion);
    // Counts first, so moving a number from one list to the next changes the key.
    k.Value(static_cast<uint64_t>(g.vertices.size()));
    k.Bytes(g.vertices.data(), g.vertices.size() * sizeof(float));
    k.Value(static_cast<uint64_t>(g.triangles.size()));
    k.Bytes(g.triangles.data(), g.triangles.size() * sizeof(int));
    k.Value(static_cast<uint64_t>(g.blocks.size()));
    for (const auto& b : g.blocks) k.Vec(b.lo), k.Vec(b.hi);
    k.Value(static_cast<uint64_t>(g.links.size()));
    for (const auto& l : g.links) {
        k.Vec(l.start), k.Vec(l.end), k.Value(l.radius);
        k.Value(static_cast<uint8_t>(l.bidirectional));
    }
    NavMeshKey key;
    // The number of bytes hashed is kept beside the digest, and Decode compares both through the
    // key.
    key.inputSize = k.size;
    key.digest = k.hash.Finish();
    return key;
}

// The payload is built first because the header holds its size and checksum. The header takes 92
// bytes, so a payload of 1000 bytes makes a file of 1092.
std::string Encode(const NavMeshKey& key, const NavMeshBake& bake) {
    const std::string payload = Payload(bake);
    Writer w;
    w.Raw(kMagic, sizeof kMagic);
    w.Value(kVersion);
    w.Value(key.inputSize);
    w.Raw(key.digest.data(), key.digest.size());
    w.Value(static_cast<uint64_t>(payload.size()));
    const Sha256::Digest sum = Sha256::Of(payload.data(), payload.size());
    w.Raw(sum.data(), sum.size());
    w.bytes += payload;
    return std::move(w.bytes);
}

bool Decode(const std::string& bytes, const NavMeshKey& key, NavMeshBake* out, std::string* why) {
    Reader r(bytes.data(), bytes.size());
    char magic[8];
    // A file shorter than the magic whose bytes match its beginning, an empty one included, is
    // reported as truncated rather than foreign.
    if (!r.Raw(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) {
        *why = bytes.size() < sizeof magic && std::memcmp(bytes.data(), kMagic, bytes.size()) == 0
                   ? "it is truncated"
                   : "it is not a navigation mesh file";
        return false;
    }
    uint32_t version = 0;
    // From here on the full header is known to be present, which is why the header reads further
    // down ignore their results.
    if (!r.Value(&version) || bytes.size() < kHeaderSize) {
        *why = "it is truncated";
        return false;
    }
    if (version != kVersion) {
        *why = fmt::format("it is of format version {}, not {}", version, kVersion);
        return false;
    }
    NavMeshKey stored;
    uint64_t payloadSize = 0;
    Sha256::Digest sum;
    r.Value(&stored.inputSize), r.Raw(stored.digest.data(), stored.digest.size());
    r.Value(&payloadSize), r.Raw(sum.data(), sum.size());
    // The name alone does not prove what a file holds, as it may have been renamed or copied, so
    // the key stored inside must match too.
    if (!(stored == key)) {
        *why = "it was made for another input";
        return false;
    }
    // If the header says 1000 bytes, 900 left means truncated and 1010 means 10 too many. Equality
    // also keeps the checksum below within the buffer.
    if (payloadSize != r.left()) {
        *why = payloadSize > r.left()
                   ? "it is truncated"
                   : fmt::format("it has {} bytes too many", r.left() - payloadSize);
        return false;
    }
    const char* payload = bytes.data() + kHeaderSize;
    if (Sha256::Of(payload, payloadSize) != sum) {
        *why = "its checksum does not match";
        return false;
    }
    return ParsePayload(Reader(payload, payloadSize), out, why);
}

bool Load(const std::string& folder, const NavMeshKey& key, NavMeshBake* out) {
    const fs::path path = fs::path(folder) / key.FileName();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;  // not baked yet
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    if (in.bad()) {
        why = "it cannot be read";
    } else if (Decode(bytes, key, out, &why)) {
        std::error_code ec;  // used now: the last to go when old files are dropped
        // A failure to renew the time is ignored: the mesh is already decoded, and the file merely
        // looks older to Trim.
        fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
        return true;
    }
    Log::Warning(fmt::format("Navigation mesh file {} ignored: {}", path.string(), why));
    return false;
}

bool Save(const std::string& folder, const NavMeshKey& key, const NavMeshBake& bake) {
    const fs::path dir(folder);
    const fs::path path = dir / key.FileName();
    auto fail = [&](const std::string& why) {
        Log::Warning(fmt::format("Navigation mesh file {} not written: {}", path.string(), why));
        return false;
    };
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail(ec.message());
    // Same folder, so the rename is atomic: a reader sees the old file or the whole new one.
    const fs::path temp =
        dir / fmt::format("{}.tmp-{}-{}", key.FileName(), getpid(), g_tempCounter++);
    {
        std::ofstream outFile(temp, std::ios::binary | std::ios::trunc);
        if (!outFile) return fail("cannot create " + temp.filename().string());
        const std::string bytes = Encode(key, bake);
        outFile.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the last buffered bytes, so an error may show only now; the stream is
        // therefore tested after it.
        outFile.close();
        if (!outFile) {
            fs::remove(temp, ec);
            return fail("writing failed (is the disk full?)");
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        // The message is taken before the removal, which overwrites ec.
        const std::string why = ec.message();
        fs::remove(temp, ec);
        return fail(why);
    }
    // Runs after the rename, so the file just written is counted among the newest.
    Trim(dir);
    return true;
}

}  // namespace navmesh_file
}  // namespace wf
