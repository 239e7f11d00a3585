/*
 * Changes what renderers wear and whether buttons can be pressed. Textures go onto a renderer's
 * own material, while PutInSlot swaps the material pointer in the list and leaves the material
 * itself unchanged.
 */
#include "wardrobe/Garments.h"

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/SkinnedMeshRenderer.h"

namespace Garments {

wf::Material* OwnMaterialOf(wf::GameObject* object, size_t slot) {
    if (!object) return nullptr;
    // A skinned figure wins: its answer is returned as it is, even if the object also has a plain
    // mesh.
    if (auto* figure = object->GetComponent<wf::SkinnedMeshRenderer>())
        return figure->OwnMaterial(slot);
    if (auto* mesh = object->GetComponent<wf::MeshRenderer>()) return mesh->OwnMaterial(slot);
    return nullptr;
}

bool PutTexture(wf::GameObject* object, const wf::Texture* texture) {
    if (!texture) return false;
    wf::Material* material = OwnMaterialOf(object, 0);
    if (!material) return false;
    material->texture = texture;
    return true;
}

void PutInSlot(wf::SkinnedMeshRenderer& figure, int slot, const wf::Material* material) {
    if (slot < 0) return;
    const size_t s = static_cast<size_t>(slot);
    // With one material and slot 2 the list grows to three, and slot 1 stays null.
    if (figure.materials.size() <= s) figure.materials.resize(s + 1, nullptr);
    figure.materials[s] = material;
}

void SetUsable(const wf::Ref<wf::Button>& button, bool usable) {
    if (!button) return;
    button->interactable = usable;
    if (auto* pulse = button->GetComponent<wf::Animator>()) pulse->SetEnabled(usable);
}

}  // namespace Garments
