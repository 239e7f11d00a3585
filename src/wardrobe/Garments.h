// Small helpers the wardrobe components share: putting clothes and textures on renderers, and
// switching a button together with the animator that makes it pulse while usable.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace wf {
class Button;
class GameObject;
class SkinnedMeshRenderer;
struct Material;
struct Texture;
}  // namespace wf

namespace Garments {

// The own material in `slot` of the first figure (or, failing that, mesh) renderer on `object`;
// null when it has neither. A texture put on it changes that renderer alone.
wf::Material* OwnMaterialOf(wf::GameObject* object, size_t slot = 0);
// Puts `texture` on the object's own material in slot 0; false (nothing changed) without a
// renderer or a texture.
bool PutTexture(wf::GameObject* object, const wf::Texture* texture);
// Puts `material` into `slot` of the figure's materials, growing the list as needed.
void PutInSlot(wf::SkinnedMeshRenderer& figure, int slot, const wf::Material* material);

// The button's usable flag and the enabled flag of an Animator on the same object.
void SetUsable(const wf::Ref<wf::Button>& button, bool usable);

// values[i] or null when `i` is outside the array.
template <class V>
const typename V::value_type* At(const V& values, int i) {
    if (i < 0 || static_cast<size_t>(i) >= values.size()) return nullptr;
    return &values[static_cast<size_t>(i)];
}

}  // namespace Garments
