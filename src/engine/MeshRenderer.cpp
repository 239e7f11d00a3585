#include "engine/MeshRenderer.h"

namespace wf {

void MeshRenderer::SetMaterial(const Material* m) {
    if (materials.empty()) {
        materials.push_back(m);
    } else {
        materials.front() = m;
    }
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("primitive", &MeshRenderer::primitive).field("materials", &MeshRenderer::materials);
}

}  // namespace wf
