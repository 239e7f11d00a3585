/*
 * Builds the vertices and indices of the basic shapes on the CPU and keeps one set of GL buffers
 * for each. Flat shapes come from AddFace, round ones from rings joined by AddRevolution, and
 * BuildPrimitive picks between them. Upload must run once with a GL context current before Draw,
 * and the context must still be current in the destructor. The value of PrimitiveType is the index
 * into meshes_ in both Upload and Draw, so the enum must run from 0 without gaps.
 */
#include "app/PrimitiveMeshes.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "app/Gl.h"
#include "engine/Math.h"

namespace wf {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void Put(float* to, vec3 v) {
    to[0] = v.x, to[1] = v.y, to[2] = v.z;
}

// faceU and faceV point along the texture's u and v, and their lengths are the size of the face in
// those directions, so they carry its size as well as its orientation.
MeshVertex Vertex(vec3 p, vec3 n, vec2 uv, vec3 faceU, vec3 faceV) {
    MeshVertex v{};
    Put(v.position, p);
    Put(v.normal, n);
    v.uv[0] = uv.x, v.uv[1] = uv.y;
    Put(v.faceU, faceU);
    Put(v.faceV, faceV);
    return v;
}

// A flat rectangle: centre c, half-extents along u and v, facing n.
void AddFace(MeshData& m, vec3 c, vec3 u, vec3 v, vec3 n) {
    // Indices count from the vertices already present, so several faces can be added to one mesh.
    const auto base = static_cast<unsigned>(m.vertices.size());
    const vec3 fu = 2.0f * u, fv = 2.0f * v;
    m.vertices.push_back(Vertex(c - u - v, n, {0, 0}, fu, fv));
    m.vertices.push_back(Vertex(c + u - v, n, {1, 0}, fu, fv));
    m.vertices.push_back(Vertex(c + u + v, n, {1, 1}, fu, fv));
    m.vertices.push_back(Vertex(c - u + v, n, {0, 1}, fu, fv));
    // Two triangles that turn from u towards v, so they are counter-clockwise seen from the side u
    // x v points to. The order does not depend on n.
    for (unsigned i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    // On all six faces u and v are chosen so that u x v points outward, along the normal. Corners
    // are not shared, since each face needs its own normals.
    AddFace(m, {h, 0, 0}, {0, 0, -h}, {0, h, 0}, {1, 0, 0});
    AddFace(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0}, {-1, 0, 0});
    AddFace(m, {0, h, 0}, {h, 0, 0}, {0, 0, -h}, {0, 1, 0});
    AddFace(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h}, {0, -1, 0});
    AddFace(m, {0, 0, h}, {h, 0, 0}, {0, h, 0}, {0, 0, 1});
    AddFace(m, {0, 0, -h}, {-h, 0, 0}, {0, h, 0}, {0, 0, -1});
    return m;
}

// A surface of revolution about y: rings from the bottom to the top, each a radius and a
// height, with the normal's (outward, up) components.
struct Ring {
    float radius, y;
    float normalOut, normalUp;
    float v;
};

void AddRevolution(MeshData& m, const std::vector<Ring>& rings, int segments, float extentV) {
    const auto base = static_cast<unsigned>(m.vertices.size());
    const float extentU = kPi;  // the circumference of a 1 m shape
    for (const Ring& r : rings) {
        // One vertex more than there are segments: the last repeats the first position with u = 1,
        // so the texture ends at the seam instead of running backwards across the final segment.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            // The angle starts at +z and turns towards +x: with 24 segments, s = 6 is 90 degrees
            // and gives (1, 0, 0).
            const vec3 out(std::sin(a), 0, std::cos(a));
            const vec3 tangent(std::cos(a), 0, -std::sin(a));
            const vec3 p = out * r.radius + vec3(0, r.y, 0);
            const vec3 n = glm::normalize(out * r.normalOut + vec3(0, r.normalUp, 0));
            m.vertices.push_back(Vertex(p, n, {static_cast<float>(s) / segments, r.v},
                                        tangent * extentU, vec3(0, extentV, 0)));
        }
    }
    const auto stride = static_cast<unsigned>(segments + 1);
    // Written as r + 1 < size because size - 1 would wrap round for an empty list.
    for (unsigned r = 0; r + 1 < rings.size(); ++r) {
        for (unsigned s = 0; s < static_cast<unsigned>(segments); ++s) {
            // b lies one ring above a. The triangles face outward only if the rings are listed
            // from bottom to top.
            const unsigned a = base + r * stride + s, b = a + stride;
            for (unsigned i : {a, a + 1, b + 1, a, b + 1, b}) m.indices.push_back(i);
        }
    }
}

// A sphere of radius 0.5 whose upper half is lifted by `stretch` and lower half lowered by it.
MeshData Rounded(float stretch) {
    constexpr int kSegments = 24, kHalfRings = 8;
    std::vector<Ring> rings;
    // Full height: 1 for the sphere, 2 for the capsule with stretch 0.5.
    const float total = 1 + 2 * stretch;
    auto add = [&](float polar, float shift) {
        // polar runs from 0 at the bottom to pi at the top. For the capsule the bottom is -0.5 -
        // 0.5 = -1 with v = 0, and the lower equator is 0 - 0.5 = -0.5 with v = 0.5 / 2 = 0.25.
        const float y = -0.5f * std::cos(polar) + shift;
        rings.push_back({0.5f * std::sin(polar), y, std::sin(polar), -std::cos(polar),
                         (y + 0.5f + stretch) / total});
    };
    for (int i = 0; i <= kHalfRings; ++i) add(kPi * 0.5f * i / kHalfRings, -stretch);
    // The equator is added a second time, shifted up. The strip between the two equators becomes
    // the capsule's straight wall; in the sphere they coincide and the strip has no area.
    for (int i = 0; i <= kHalfRings; ++i) add(kPi * 0.5f + kPi * 0.5f * i / kHalfRings, stretch);
    MeshData m;
    AddRevolution(m, rings, kSegments, total * kPi * 0.5f);
    return m;
}

MeshData Cylinder() {
    MeshData m;
    AddRevolution(m, {{0.5f, -1, 1, 0, 0}, {0.5f, 1, 1, 0, 1}}, 24, 2);
    // Caps: fans of the same 24 segments.
    for (float side : {1.0f, -1.0f}) {
        // The caps can't reuse the wall's rim vertices, because their normals point along y.
        const auto centre = static_cast<unsigned>(m.vertices.size());
        const vec3 n(0, side, 0);
        m.vertices.push_back(Vertex({0, side, 0}, n, {0.5f, 0.5f}, {1, 0, 0}, {0, 0, 1}));
        for (int s = 0; s <= 24; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / 24;
            const vec3 p(0.5f * std::sin(a), side, 0.5f * std::cos(a));
            // x and z run from -0.5 to 0.5, so the uv covers 0 to 1 across the cap.
            m.vertices.push_back(Vertex(p, n, {0.5f + p.x, 0.5f + p.z}, {1, 0, 0}, {0, 0, 1}));
        }
        for (unsigned s = 0; s < 24; ++s)
            for (unsigned i : {centre, centre + 1 + s, centre + 2 + s}) m.indices.push_back(i);
    }
    return m;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveType type) {
    MeshData m;
    switch (type) {
        case PrimitiveType::Box:
            return Box();
        case PrimitiveType::Sphere:
            return Rounded(0);
        case PrimitiveType::Capsule:
            return Rounded(0.5f);
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Plane:
            // Half-extents of 5 make the plane 10 by 10, while the quad below is 1 by 1.
            AddFace(m, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
            return m;
        case PrimitiveType::Quad:
            AddFace(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
            return m;
    }
    return Box();
}

float PrimitiveRadius(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return 0.8661f;
        case PrimitiveType::Sphere:
            return 0.5f;
        case PrimitiveType::Capsule:
            return 1.0f;
        case PrimitiveType::Cylinder:
            return 1.1181f;
        case PrimitiveType::Plane:
            return 7.0711f;
        case PrimitiveType::Quad:
            return 0.7072f;
    }
    return 1.0f;
}

PrimitiveMeshes::~PrimitiveMeshes() {
    for (Gpu& g : meshes_) {
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
        if (g.vbo) glDeleteBuffers(1, &g.vbo);
        if (g.ebo) glDeleteBuffers(1, &g.ebo);
    }
}

void PrimitiveMeshes::Upload() {
    for (size_t i = 0; i < kCount; ++i) {
        const MeshData data = BuildPrimitive(static_cast<PrimitiveType>(i));
        Gpu& g = meshes_[i];
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &g.ebo);
        // The bound vertex array records this binding, which is why Draw needs to bind nothing
        // else.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(unsigned)),
                     data.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        auto attribute = [&](GLuint index, GLint size, size_t offset) {
            glEnableVertexAttribArray(index);
            // Takes its data from the buffer bound to GL_ARRAY_BUFFER at this moment; the pointer
            // argument is a byte offset into it.
            glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset));
        };
        // The numbers are the attribute locations a shader must declare to read these meshes.
        attribute(0, 3, offsetof(MeshVertex, position));
        attribute(1, 3, offsetof(MeshVertex, normal));
        attribute(2, 2, offsetof(MeshVertex, uv));
        attribute(3, 3, offsetof(MeshVertex, faceU));
        attribute(4, 3, offsetof(MeshVertex, faceV));
        g.count = static_cast<GLsizei>(data.indices.size());
    }
    // Unbound so that a later element buffer binding doesn't change the last mesh.
    glBindVertexArray(0);
}

void PrimitiveMeshes::Draw(PrimitiveType type) const {
    const Gpu& g = meshes_[static_cast<size_t>(type)];
    glBindVertexArray(g.vao);
    // The null pointer means offset 0 in the element buffer. The vertex array stays bound
    // afterwards.
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
}

}  // namespace wf
