/*
 * Lets the player try dresses on and pay for them, for the character whose index is in
 * InAppPurchase::ID. A try-on paints the figure, notes the dress in CurrentTextureValue and
 * chooses between the play button and the two unlock buttons; buying, the video unlock and
 * ApplyChanges then act on that noted dress. Ownership is kept in the settings store, where 1
 * under the dress's key means unlocked, and is read from there whenever it matters. Rewarded
 * videos answer later through callbacks, which look the shop up again before touching it.
 */
#include "wardrobe/DressPurchase.h"

#include "ads/WatchVideo.h"
#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Text.h"
#include "levels/GameManager.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"
#include "wardrobe/Garments.h"
#include "wardrobe/InAppPurchase.h"

using Garments::At;

namespace {

// Takes a component and switches the object it sits on; the overload below takes the object
// itself. An empty reference is skipped, so a scene may leave widgets unassigned.
template <class T>
void SetShown(const wf::Ref<T>& widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

void SetShown(const wf::Ref<wf::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

wf::SettingsStore& Store() {
    return wf::Engine::Current().settings();
}

}  // namespace

void DressPurchase::TextureSelection::Reflect(wf::RecordBuilder<TextureSelection>& r) {
    r.field("Shirttextures", &TextureSelection::Shirttextures)
        .field("Farktextures", &TextureSelection::Farktextures)
        .field("DressKey", &TextureSelection::DressKey)
        .field("price", &TextureSelection::price);
}

void DressPurchase::Reflect(wf::TypeBuilder<DressPurchase>& t) {
    t.field("UnlockCoins_Button", &DressPurchase::UnlockCoins_Button)
        .field("play_button", &DressPurchase::play_button)
        .field("Unlock_WatchVideo", &DressPurchase::Unlock_WatchVideo)
        .field("video_Not_Available", &DressPurchase::video_Not_Available)
        .field("Not_enough_Coins", &DressPurchase::Not_enough_Coins)
        .field("Reward", &DressPurchase::Reward)
        .field("RewardText", &DressPurchase::RewardText)
        .field("textureSelections", &DressPurchase::textureSelections)
        .field("DreesPanel", &DressPurchase::DreesPanel)
        .field("ShirtMaterial", &DressPurchase::ShirtMaterial)
        .field("FrakMaterial", &DressPurchase::FrakMaterial)
        .field("DressMaterial", &DressPurchase::DressMaterial)
        .field("Models", &DressPurchase::Models)
        .field("TotalCoins", &DressPurchase::TotalCoins)
        .field("CurrentTextureValue", &DressPurchase::CurrentTextureValue);
    t.op("BuyDress_Player_1", &DressPurchase::BuyDress_Player_1)
        .op("BuyDress_Player_2", &DressPurchase::BuyDress_Player_2)
        .op("Unlock_Wit_Coins", &DressPurchase::Unlock_Wit_Coins)
        .op("Unlock_With_Video", &DressPurchase::Unlock_With_Video)
        .op("Watch_Video_Reward", &DressPurchase::Watch_Video_Reward)
        .op("ApplyChanges", &DressPurchase::ApplyChanges)
        .op("Hide", &DressPurchase::Hide);
}

// The order matters: the first-dress keys are stored before the two try-ons, because each try-on
// reads the store to decide which buttons to show.
void DressPurchase::Start() {
    wf::SettingsStore& store = Store();
    // Only the chosen character's panel is switched on here; the other panels stay as the scene
    // has them.
    if (const auto* panel = At(DreesPanel, InAppPurchase::ID)) SetShown(*panel, true);
    TotalCoins = store.GetInt(Keys::TotalCoins);
    store.SetInt(Keys::Player1Dress1, 1);
    store.SetInt(Keys::Player2Dress1, 1);
    // Index 0 goes on both figures, so neither is left in the look the scene was saved with, and
    // CurrentTextureValue ends at 0.
    BuyDress_Player_1(0);
    BuyDress_Player_2(0);
}

const DressPurchase::TextureSelection* DressPurchase::List() const {
    return At(textureSelections, InAppPurchase::ID);
}

// A missing list, a missing key and a stored value other than 1 all count as locked, so an
// incomplete scene entry can't be played.
bool DressPurchase::Unlocked(int dress) const {
    const TextureSelection* list = List();
    const std::string* key = list ? At(list->DressKey, dress) : nullptr;
    return key && Store().GetInt(*key) == 1;
}

// The figure's own copy of `wear` in `slot`, put there first if the slot holds something else.
wf::Material* DressPurchase::Garment(int character, int slot, const wf::Material* wear) {
    // Null means there is nothing to paint: no material given, no such character in Models, or an
    // empty reference. Callers test for it before they set a texture.
    const auto* model = At(Models, character);
    if (!wear || !model || !*model) return nullptr;
    wf::SkinnedMeshRenderer& figure = **model;
    const size_t s = static_cast<size_t>(slot);
    // The size test comes first, since the later tests index the list. Materials are compared by
    // name, so a copy already worn under the same name is kept and merely gets a new texture. With
    // one material and slot 2, PutInSlot grows the list to three entries before the copy is asked
    // for.
    if (s >= figure.materials.size() || !figure.materials[s] ||
        figure.materials[s]->name != wear->name)
        Garments::PutInSlot(figure, slot, wear);
    return figure.OwnMaterial(s);
}

// The 1 in the name fixes the figure (Models[0]) and its slots 1 and 2. The textures come from the
// list of InAppPurchase::ID, and CurrentID is the dress index in that list.
void DressPurchase::BuyDress_Player_1(int CurrentID) {
    const TextureSelection* list = List();
    if (!list) {
        wf::Log::Warning("DressPurchase: no dress list for character " +
                         std::to_string(InAppPurchase::ID));
        return;
    }
    // Shirt and frak are looked up separately: when one list is too short, the other piece is
    // still put on.
    if (const auto* shirt = At(list->Shirttextures, CurrentID))
        if (wf::Material* m = Garment(0, 1, ShirtMaterial)) m->texture = *shirt;
    if (const auto* frak = At(list->Farktextures, CurrentID))
        if (wf::Material* m = Garment(0, 2, FrakMaterial)) m->texture = *frak;
    // Runs even if no texture was found, so the index is noted anyway; without a key it shows as
    // locked, and the unlock methods then log and stop.
    ShowButtons(CurrentID);
}

void DressPurchase::BuyDress_Player_2(int CurrentID) {
    const TextureSelection* list = List();
    if (!list) {
        wf::Log::Warning("DressPurchase: no dress list for character " +
                         std::to_string(InAppPurchase::ID));
        return;
    }
    // This figure has one garment, in slot 1, and its texture is taken from Shirttextures;
    // Farktextures plays no part here.
    if (const auto* dress = At(list->Shirttextures, CurrentID))
        if (wf::Material* m = Garment(1, 1, DressMaterial)) m->texture = *dress;
    ShowButtons(CurrentID);
}

// For example, dress 2 with 0 stored under its key hides play, shows both unlock buttons and
// leaves CurrentTextureValue at 2.
void DressPurchase::ShowButtons(int dress) {
    if (Unlocked(dress)) {
        ShowUnlocked();
    } else {
        SetShown(play_button, false);
        SetShown(Unlock_WatchVideo, true);
        SetShown(UnlockCoins_Button, true);
    }
    CurrentTextureValue = dress;
}

// Changes the buttons alone and leaves CurrentTextureValue as it is, so callers must know that the
// dress in question is the one shown.
void DressPurchase::ShowUnlocked() {
    SetShown(play_button, true);
    SetShown(Unlock_WatchVideo, false);
    SetShown(UnlockCoins_Button, false);
}

// All checks come before the first write: key and price exist, the dress is still locked, the
// coins suffice and there is a wallet. A failed check therefore changes neither the store nor the
// balance.
void DressPurchase::Unlock_Wit_Coins() {
    const int d = CurrentTextureValue;
    const TextureSelection* list = List();
    const std::string* key = list ? At(list->DressKey, d) : nullptr;
    const int* price = list ? At(list->price, d) : nullptr;
    if (!key || !price) {
        wf::Log::Warning("DressPurchase: dress " + std::to_string(d) + " of character " +
                         std::to_string(InAppPurchase::ID) + " has no key or price");
        return;
    }
    // Owned already: never take the coins twice.
    if (Unlocked(d)) {
        ShowUnlocked();
        return;
    }
    wf::SettingsStore& store = Store();
    // Read afresh, because the balance may have changed since Start, for instance through a video
    // reward.
    TotalCoins = store.GetInt(Keys::TotalCoins);
    // An exact balance is enough: 500 coins buy a dress priced 500, while 499 bring up the notice.
    if (TotalCoins < *price) {
        SetShown(Not_enough_Coins, true);
        return;
    }
    // Without a wallet the price could not be taken; the dress stays locked.
    if (!ScoreManager::instance) {
        wf::Log::Warning("DressPurchase: no coin wallet, the dress stays locked");
        return;
    }
    store.SetInt(*key, 1);
    ScoreManager::instance->Subpoint(*price);
    ShowUnlocked();
}

void DressPurchase::Unlock_With_Video() {
    const TextureSelection* list = List();
    const std::string* key = list ? At(list->DressKey, CurrentTextureValue) : nullptr;
    if (!key) {
        wf::Log::Warning("DressPurchase: dress " + std::to_string(CurrentTextureValue) +
                         " has no key");
        return;
    }
    // The dress asked for is the one unlocked, whatever is shown when the reward arrives.
    const std::string dressKey = *key;
    const int dress = CurrentTextureValue;
    // The callbacks hold this reference instead of a bare this, and test it when they run, because
    // the shop may be gone by then.
    wf::Ref<DressPurchase> self = this;
    WatchVideo::WatchRewardedVideo(
        [self, dressKey, dress] {
            // Needs no shop, only the copied key, so the reward counts even after the screen has
            // closed.
            Store().SetInt(dressKey, 1);
            DressPurchase* shop = self.get();
            // If dress 2 was asked for and dress 3 is shown now, 2 is stored as unlocked and the
            // buttons of 3 stay untouched.
            if (shop && shop->CurrentTextureValue == dress) shop->ShowUnlocked();
        },
        [self] {
            if (DressPurchase* shop = self.get()) SetShown(shop->video_Not_Available, true);
        });
}

void DressPurchase::Watch_Video_Reward() {
    wf::Ref<DressPurchase> self = this;
    WatchVideo::WatchRewardedVideo(
        [self] {
            if (ScoreManager::instance) ScoreManager::instance->AddPoints(kVideoCoins);
            DressPurchase* shop = self.get();
            if (!shop) return;
            SetShown(shop->Reward, true);
            SetShown(shop->Not_enough_Coins, false);
            // The amount is written out in this text separately from kVideoCoins; change both
            // together.
            if (shop->RewardText) shop->RewardText->text = kVideoCoinsText;
        },
        [self] {
            DressPurchase* shop = self.get();
            if (!shop) return;
            SetShown(shop->video_Not_Available, true);
            SetShown(shop->Not_enough_Coins, false);
        });
}

void DressPurchase::ApplyChanges() {
    // Play is hidden on a locked dress; this holds for any other caller too.
    if (!Unlocked(CurrentTextureValue)) {
        wf::Log::Warning("DressPurchase: the shown dress is locked");
        return;
    }
    // Without a level controller the shop still closes, but no level is completed.
    if (GameManager* gm = GameManager::Instance) gm->LevelComplete();
    gameObject().SetActive(false);
}

void DressPurchase::Hide(wf::GameObject* target) {
    if (target) target->SetActive(false);
}
