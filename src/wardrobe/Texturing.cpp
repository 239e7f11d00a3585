/*
 * Turns an outfit index into textures on the family's body parts. Each family member's operation
 * hands its parts, their texture lists and the index to a shared helper, then clears the
 * component's enabled flag. A missing texture or renderer ends in a log warning for that part
 * alone, so the remaining parts are still dressed.
 */
#include "wardrobe/Texturing.h"

#include <string>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "levels/GameManager.h"
#include "wardrobe/Garments.h"

namespace {

// Outfit `value` of `outfits` on `part`; a missing outfit or part is named in the log.
void Wear(const wf::Ref<wf::GameObject>& part, const std::vector<const wf::Texture*>& outfits,
          int value, const char* what) {
    // A null pointer here means the list has no such index, a null behind it means an empty slot;
    // both must be ruled out before the texture is passed on.
    const wf::Texture* const* texture = Garments::At(outfits, value);
    if (!texture || !*texture) {
        wf::Log::Warning(std::string("Texturing: no outfit ") + std::to_string(value) + " in " +
                         what);
        return;
    }
    if (!Garments::PutTexture(part.get(), *texture))
        wf::Log::Warning(std::string("Texturing: ") + what + " has no model with a renderer");
}

}  // namespace

void Texturing::Reflect(wf::TypeBuilder<Texturing>& t) {
    t.field("GM", &Texturing::GM)
        .field("fatherUpperBody", &Texturing::fatherUpperBody)
        .field("fatherLowerBody", &Texturing::fatherLowerBody)
        .field("fatherBody", &Texturing::fatherBody)
        .field("SonBody", &Texturing::SonBody)
        .field("DaugtherBody", &Texturing::DaugtherBody)
        .field("fatherCoat", &Texturing::fatherCoat)
        .field("fatherWaistcoat", &Texturing::fatherWaistcoat)
        .field("fatherPant", &Texturing::fatherPant)
        .field("Son", &Texturing::Son)
        .field("Daughter", &Texturing::Daughter);
    t.op("FatherTextureChange", &Texturing::FatherTextureChange)
        .op("SonTextureChange", &Texturing::SonTextureChange)
        .op("DaughterTextureChange", &Texturing::DaughterTextureChange);
}

void Texturing::Start() {
    // A reference that is already set is kept; the scene is searched only when it is empty.
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

// One index reads three parallel lists: value 2 takes the third coat, pant and waistcoat. If
// fatherPant held only two entries, the lower body would keep its texture while the other two
// parts changed.
void Texturing::FatherTextureChange(int value) {
    Wear(fatherUpperBody, fatherCoat, value, "fatherCoat");
    Wear(fatherLowerBody, fatherPant, value, "fatherPant");
    Wear(fatherBody, fatherWaistcoat, value, "fatherWaistcoat");
    SetEnabled(false);
}

void Texturing::SonTextureChange(int value) {
    Wear(SonBody, Son, value, "Son");
    SetEnabled(false);
}

void Texturing::DaughterTextureChange(int value) {
    Wear(DaugtherBody, Daughter, value, "Daughter");
    SetEnabled(false);
}

// The indices are independent: (1, 0, 2) gives the father entry 1 of his three lists, the son
// entry 0 and the daughter entry 2.
void Texturing::AllModelTexturesChange(int Father, int SonOutfit, int DaughterOutfit) {
    FatherTextureChange(Father);
    SonTextureChange(SonOutfit);
    DaughterTextureChange(DaughterOutfit);
}
