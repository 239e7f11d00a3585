/*
 * Keeps material pointers by slot and gives a slot its private copy once a caller asks to change
 * it. The copies live as long as the renderer, so pointers to them must not outlive it.
 */
#include "engine/SkinnedMeshRenderer.h"

#include "engine/Assets.h"

namespace wf {

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::SetMaterial(const Material* m) {
    if (materials.empty()) {
        materials.push_back(m);
    } else {
        materials.front() = m;
    }
}

Material* SkinnedMeshRenderer::OwnMaterial(size_t slot) {
    if (materials.size() <= slot) materials.resize(slot + 1, nullptr);
    // A slot already pointing at one of our copies returns it, so repeated calls keep earlier
    // edits.
    for (const auto& own : own_)
        if (own.get() == materials[slot]) return own.get();
    const Material* shared =
        materials[slot] ? materials[slot] : Assets::Shared().FindMaterial("default");
    own_.push_back(shared ? std::make_unique<Material>(*shared) : std::make_unique<Material>());
    materials[slot] = own_.back().get();
    return own_.back().get();
}

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.field("primitive", &SkinnedMeshRenderer::primitive)
        .field("materials", &SkinnedMeshRenderer::materials);
}

}  // namespace wf
