/*
 * Swaps the texture on one renderer while a developer key is held. Start takes that renderer from
 * the first entry of Player, Update polls the keys, and both texture operations end in Wear, which
 * does nothing while the renderer is unset.
 */
#include "wardrobe/PlayerTexture.h"

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SkinnedMeshRenderer.h"
#include "progress/DeveloperMode.h"
#include "wardrobe/Garments.h"
#include "wardrobe/InAppPurchase.h"

namespace {

// The list entry is passed by pointer, so a missing entry and an entry that is itself null both
// leave the current texture in place.
void Wear(const wf::Ref<wf::SkinnedMeshRenderer>& rend, const wf::Texture* const* texture) {
    if (!rend || !texture || !*texture) return;
    rend->OwnMaterial(0)->texture = *texture;
}

}  // namespace

void PlayerTexture::Reflect(wf::TypeBuilder<PlayerTexture>& t) {
    t.field("Player", &PlayerTexture::Player)
        .field("tex1", &PlayerTexture::tex1)
        .field("tex2", &PlayerTexture::tex2)
        .field("rend", &PlayerTexture::rend);
    t.op("Texture1", &PlayerTexture::Texture1).op("Texture2", &PlayerTexture::Texture2);
}

void PlayerTexture::Start() {
    if (const auto* first = Garments::At(Player, 0); first && *first)
        rend = (*first)->GetComponent<wf::SkinnedMeshRenderer>();
}

void PlayerTexture::Update() {
    if (!DeveloperMode::DeveloperKeys) return;
    const wf::Input& input = gameObject().engine().input();
    if (input.GetKey("O")) Texture1();
    // Tested second, so with both keys held the tex2 texture is the one that remains.
    if (input.GetKey("T")) Texture2();
}

void PlayerTexture::Texture1() {
    Wear(rend, Garments::At(tex1, 0));
}

void PlayerTexture::Texture2() {
    Wear(rend, Garments::At(tex2, InAppPurchase::ID));
}
