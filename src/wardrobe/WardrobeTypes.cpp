/*
 * Gives each wardrobe component class a registry name spelled exactly like the class.
 */
#include "wardrobe/WardrobeTypes.h"

#include "engine/TypeRegistry.h"
#include "wardrobe/CarColors.h"
#include "wardrobe/ChangePlayer.h"
#include "wardrobe/DressPurchase.h"
#include "wardrobe/Dresschange.h"
#include "wardrobe/InAppPurchase.h"
#include "wardrobe/PlayerTexture.h"
#include "wardrobe/ProfilChange.h"
#include "wardrobe/Texturing.h"

void RegisterWardrobeTypes() {
    wf::Register<InAppPurchase>("InAppPurchase");
    wf::Register<Dresschange>("Dresschange");
    wf::Register<DressPurchase>("DressPurchase");
    wf::Register<Texturing>("Texturing");
    wf::Register<ChangePlayer>("ChangePlayer");
    wf::Register<CarColors>("CarColors");
    wf::Register<ProfilChange>("ProfilChange");
    // This is the component at global scope, not the struct of the same name nested in
    // InAppPurchase, which holds one character's skins.
    wf::Register<PlayerTexture>("PlayerTexture");
}
