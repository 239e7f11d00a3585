/*
 * Manages a renderer's material slots, including private copies made on demand.
 */
#include "engine/MeshRenderer.h"

#include "engine/Assets.h"

namespace wf {

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::SetMaterial(const Material* m) {
    if (materials.empty()) {
        materials.push_back(m);
    } else {
        materials.front() = m;
    }
}

Material* MeshRenderer::OwnMaterial(size_t slot) {
    if (materials.size() <= slot) materials.resize(slot + 1, nullptr);
    // A slot that already holds one of our copies gets the same copy back, so repeated calls keep
    // earlier edits.
    for (const auto& own : own_)
        if (own.get() == materials[slot]) return own.get();
    const Material* shared =
        materials[slot] ? materials[slot] : Assets::Shared().FindMaterial("default");
    // Copies sit behind unique_ptr, so the raw pointers in `materials` stay valid when own_ grows.
    own_.push_back(shared ? std::make_unique<Material>(*shared) : std::make_unique<Material>());
    materials[slot] = own_.back().get();
    return own_.back().get();
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("primitive", &MeshRenderer::primitive).field("materials", &MeshRenderer::materials);
}

}  // namespace wf
