/*
 * Sets the Profile image once, at start, from the character index held in InAppPurchase, so a
 * later change of that index does not alter the portrait.
 */
#include "wardrobe/ProfilChange.h"

#include <string>

#include "engine/Image.h"
#include "engine/Log.h"
#include "wardrobe/Garments.h"
#include "wardrobe/InAppPurchase.h"

void ProfilChange::Reflect(wf::TypeBuilder<ProfilChange>& t) {
    t.field("Profile", &ProfilChange::Profile).field("ProfileSprite", &ProfilChange::ProfileSprite);
}

void ProfilChange::Start() {
    const wf::Sprite* const* portrait = Garments::At(ProfileSprite, InAppPurchase::ID);
    if (!portrait) {
        wf::Log::Warning("ProfilChange: no portrait for character " +
                         std::to_string(InAppPurchase::ID));
        return;
    }
    // An entry that exists but is null passes the check above and is assigned.
    if (Profile) Profile->sprite = *portrait;
}
