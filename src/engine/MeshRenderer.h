// A primitive shape drawn with its materials, sized by the object's scale (a unit shape: a 1 m
// box, a sphere of 1 m diameter, a 2 m capsule, a 10 m plane, a 1 m quad).
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"

namespace wf {

struct Material;

enum class PrimitiveType : int { Box, Sphere, Capsule, Cylinder, Plane, Quad };

class MeshRenderer : public Behaviour {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    PrimitiveType primitive = PrimitiveType::Box;
    std::vector<const Material*> materials;

    const Material* material() const { return materials.empty() ? nullptr : materials.front(); }
    // Replaces the first material (adds one if there is none): a new skin, dress or car paint.
    void SetMaterial(const Material* m);
    // This renderer's own copy of the material in `slot` (made from it on first use, the slots
    // before it filled with the default look if missing): a texture put on the copy changes this
    // renderer alone, never the shared asset or anyone else wearing it.
    Material* OwnMaterial(size_t slot = 0);

    static void Reflect(TypeBuilder<MeshRenderer>& t);

private:
    std::vector<std::unique_ptr<Material>> own_;  // copies handed out by OwnMaterial
};

}  // namespace wf
