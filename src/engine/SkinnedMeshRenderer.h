// A character's figure: a primitive and its materials like MeshRenderer, which the renderer
// poses from the object's Animator state. A separate type, so that code looking for a
// character's body never picks up a prop.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/MeshRenderer.h"

namespace wf {

struct Material;

class SkinnedMeshRenderer : public Behaviour {
public:
    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    PrimitiveType primitive = PrimitiveType::Capsule;
    std::vector<const Material*> materials;

    const Material* material() const { return materials.empty() ? nullptr : materials.front(); }
    void SetMaterial(const Material* m);     // as MeshRenderer::SetMaterial
    Material* OwnMaterial(size_t slot = 0);  // as MeshRenderer::OwnMaterial

    static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);

private:
    std::vector<std::unique_ptr<Material>> own_;  // copies handed out by OwnMaterial
};

}  // namespace wf
