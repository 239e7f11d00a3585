#include "engine/SkinnedMeshRenderer.h"

namespace wf {

void SkinnedMeshRenderer::SetMaterial(const Material* m) {
    if (materials.empty()) {
        materials.push_back(m);
    } else {
        materials.front() = m;
    }
}

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.field("primitive", &SkinnedMeshRenderer::primitive)
        .field("materials", &SkinnedMeshRenderer::materials);
}

}  // namespace wf
