// The unit shapes every renderer draws, built once on the GPU: a 1 m box, a sphere 1 m across, a
// capsule and a cylinder 1 m across and 2 m tall, a 10 m plane facing +y and a 1 m quad in the xy
// plane, all centred on the origin.
//
// Each vertex carries, besides position, normal and a 0..1 face coordinate, the face's two
// directions scaled to its extent in the unit shape, so the shader can keep patterns square on a
// stretched box.
#pragma once

#include <array>
#include <vector>

#include "engine/MeshRenderer.h"

namespace wf {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float faceU[3];  // local direction of +u times the face's extent along it
    float faceV[3];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<unsigned> indices;
};

MeshData BuildPrimitive(PrimitiveType type);
// A bounding radius of the unit shape, for culling.
float PrimitiveRadius(PrimitiveType type);

class PrimitiveMeshes {
public:
    PrimitiveMeshes() = default;
    ~PrimitiveMeshes();
    PrimitiveMeshes(const PrimitiveMeshes&) = delete;
    PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

    void Upload();  // needs the GL context current
    // Binds the shape's vertex array and draws it.
    void Draw(PrimitiveType type) const;

private:
    struct Gpu {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int count = 0;
    };
    static constexpr size_t kCount = 6;
    std::array<Gpu, kCount> meshes_{};
};

}  // namespace wf
