/*
 * Runs the screen where a character and her skin are chosen, unlocked and taken into play. The
 * static ID and current_TextureID together name the shown skin; TextureChange() sets the latter,
 * and the unlock methods and Play_fun() act on that pair. A skin is owned when 1 is stored under
 * its key, and each path that stores it refreshes the buttons or lock marks from the store
 * afterwards. Showing an owned skin also puts its material into the static SelectedSkin, which
 * like ID outlives the screen.
 */
#include "wardrobe/InAppPurchase.h"

#include <string>

#include "ads/AdLoad.h"
#include "ads/AdManager.h"
#include "ads/WatchVideo.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Text.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"

// Shared beyond this screen: DressPurchase picks its dress list and panel with it.
int InAppPurchase::ID = 0;
// Indexed by character. An entry is null, or absent, until an owned skin of hers has been shown;
// the materials belong to others and are only pointed to.
std::vector<const wf::Material*> InAppPurchase::SelectedSkin;

namespace {

// Stands in the price field of an owned skin.
constexpr const char* kFree = "Free";
// The sum also appears in the text below; change both together.
constexpr int kVideoCoins = 1000;
constexpr const char* kVideoCoinsText = "Congratulation! You have won 1000 coins";

void SetShown(const wf::Ref<wf::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void SetShown(const wf::Ref<T>& widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

// Sets the flag alone, unlike Garments::SetUsable, which also switches the button's Animator.
void SetUsable(const wf::Ref<wf::Button>& button, bool usable) {
    if (button) button->interactable = usable;
}

void SetText(const wf::Ref<wf::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Serves as the bounds check for the scene's lists, which may differ in length: index 3 in a list
// of three gives null, and so does -1.
template <class V>
const typename V::value_type* At(const V& values, int i) {
    if (i < 0 || static_cast<size_t>(i) >= values.size()) return nullptr;
    return &values[static_cast<size_t>(i)];
}

wf::SettingsStore& Store() {
    return wf::Engine::Current().settings();
}

}  // namespace

void InAppPurchase::Start() {
    wf::SettingsStore& store = Store();
    // The last choice is read but not kept: the screen always opens on character 0.
    ID = store.GetInt(Keys::Player);
    ID = 0;
    // These keys are stored before anything reads them: RefreshPlayerKeys copies the character
    // keys into PlayerKeyId, and TextureChange reads the skin keys.
    store.SetInt(Keys::Playertexture1, 1);
    if (const std::string* key = At(PlayersKey, 0)) store.SetInt(*key, 1);
    if (const std::string* key = At(PlayersKey, 1)) store.SetInt(*key, 0);
    Score = store.GetInt(Keys::TotalCoins);
    if (Defult_Material && Defult_texture) Defult_Material->SetMaterial(Defult_texture);
    RefreshPlayerKeys();
    // Character 0 is on show, so the two buttons leading to her are off and the two leading to
    // character 1 are on.
    SetUsable(Left, false);
    SetUsable(player_1, false);
    SetUsable(Right, true);
    SetUsable(player_2, true);
    if (const int* price = At(PlayerPrice, ID)) SetText(Price_Text, std::to_string(*price));
    ShowModels(ID);  // whatever view the scene was saved with
    // The argument is a skin index; ID is 0 here, so this opens skin 0.
    TextureChange(ID);
    const int* characterKey = At(PlayerKeyId, ID);
    // Comes after TextureChange, so for an owned character its result overrides the lock, price
    // text and video button set there.
    if (characterKey && *characterKey == 1 && store.GetInt(Keys::Playertexture1) == 1) {
        SetShown(Lock, false);
        SetText(TexturePrice, kFree);
        SetShown(Unlock, false);
        SetShown(Unlock_watchVideo, false);
    }
}

void InAppPurchase::Player_1() {
    ShowCharacter(0);
}

void InAppPurchase::Right_fun() {
    ShowCharacter(1);
}

// ID has to be set before TextureChange is called, since that method takes the character from it.
void InAppPurchase::ShowCharacter(int n) {
    wf::SettingsStore& store = Store();
    ID = n;
    store.SetInt(Keys::Player, n);
    ID = store.GetInt(Keys::Player);
    ShowModels(n);
    if (const int* price = At(PlayerPrice, ID)) SetText(Price_Text, std::to_string(*price));
    // For n = 1, Left and player_1 become usable while Right and player_2 go off, so the button
    // for the shown character can't be pressed.
    SetUsable(Left, n != 0);
    SetUsable(player_1, n != 0);
    SetUsable(Right, n == 0);
    SetUsable(player_2, n == 0);
    // Each character opens on the skin with her own number.
    TextureChange(ID);
}

// Turns on the one model at index n and hides the others; an index outside the list hides them
// all. The skin panels exist for characters 0 and 1.
void InAppPurchase::ShowModels(int n) {
    for (size_t i = 0; i < Player.size(); ++i) SetShown(Player[i], static_cast<int>(i) == n);
    SetShown(TexturePanel_1, n == 0);
    SetShown(TexturePanel_2, n == 1);
}

// A non-null result guarantees that TextureKey has an entry for the skin, and the unlock methods
// rely on this when they index it unchecked. The other lists may be shorter and still need At().
InAppPurchase::PlayerTexture* InAppPurchase::SkinList(int character, int skin) {
    if (character < 0 || static_cast<size_t>(character) >= TextureHandling.size()) return nullptr;
    PlayerTexture& list = TextureHandling[static_cast<size_t>(character)];
    // A skin is known by its key: without one it could never be unlocked.
    if (!At(list.TextureKey, skin)) return nullptr;
    return &list;
}

// An unknown character or a skin without a key counts as locked.
bool InAppPurchase::SkinUnlocked(int character, int skin) const {
    if (character < 0 || static_cast<size_t>(character) >= TextureHandling.size()) return false;
    const std::string* key = At(TextureHandling[static_cast<size_t>(character)].TextureKey, skin);
    return key && Store().GetInt(*key) == 1;
}

// Despite its name, CurrentPlayer is the skin index; the character is ID. An unknown skin returns
// before anything changes, so the skin shown before stays current.
void InAppPurchase::TextureChange(int CurrentPlayer) {
    const int c = ID;
    const int s = CurrentPlayer;
    PlayerTexture* list = SkinList(c, s);
    if (!list) {
        wf::Log::Warning("InAppPurchase: character " + std::to_string(c) + " has no skin " +
                         std::to_string(s));
        return;
    }
    // The look goes on the figure even when the skin is locked, as a preview. SelectedSkin is left
    // alone until the skin is owned.
    const wf::Material* const* look = At(list->Current_Object_Texture, s);
    if (const wf::Ref<wf::SkinnedMeshRenderer>* figure = At(Player_1_Material, c);
        look && *look && figure && *figure)
        (*figure)->SetMaterial(*look);
    if (const int* price = At(list->Current_Object_price, s))
        SetText(TexturePrice, std::to_string(*price));
    // All ticks are cleared first, so at most the one for this skin is lit.
    for (const wf::Ref<wf::Image>& tick : list->SelectedTick) SetShown(tick, false);
    if (const wf::Ref<wf::Image>* tick = At(list->SelectedTick, s)) SetShown(*tick, true);
    current_TextureID = s;
    if (SkinUnlocked(c, s)) {
        ShowUnlocked(c, s);
    } else {
        SetShown(Lock, true);
        SetShown(PlayButton, false);
        SetShown(Unlock_Btn, true);
        SetShown(Unlock_watchVideo, true);
        // Needed in this branch only, because ShowUnlocked refreshes the marks itself.
        RefreshLockMarks(c);
    }
}

// Mark i follows key i. A mark with no matching key stays shown, since SkinUnlocked answers false
// for it.
void InAppPurchase::RefreshLockMarks(int character) {
    if (character < 0 || static_cast<size_t>(character) >= TextureHandling.size()) return;
    const PlayerTexture& list = TextureHandling[static_cast<size_t>(character)];
    for (size_t i = 0; i < list.LockMark.size(); ++i)
        SetShown(list.LockMark[i], !SkinUnlocked(character, static_cast<int>(i)));
}

// The character must be a valid index, as TextureHandling is read unchecked; callers make sure of
// it through SkinList.
void InAppPurchase::ShowUnlocked(int character, int skin) {
    SetText(TexturePrice, kFree);
    SetShown(PlayButton, true);
    SetShown(Unlock_Btn, false);
    SetShown(Unlock_watchVideo, false);
    SetShown(Lock, false);
    const PlayerTexture& list = TextureHandling[static_cast<size_t>(character)];
    // An empty look keeps the earlier selection instead of replacing it with null.
    if (const wf::Material* const* look = At(list.Current_Object_Texture, skin); look && *look) {
        // For character 1 and an empty list, the size becomes 2 and entry 0 is null.
        if (SelectedSkin.size() <= static_cast<size_t>(character))
            SelectedSkin.resize(static_cast<size_t>(character) + 1, nullptr);
        SelectedSkin[static_cast<size_t>(character)] = *look;
    }
    RefreshLockMarks(character);
}

// Every check is made before the coins are taken, so a refused purchase leaves both the balance
// and the skin's key as they were.
void InAppPurchase::Coins_Unlock() {
    const int c = ID;
    const int s = current_TextureID;
    PlayerTexture* list = SkinList(c, s);
    // Null for an unknown skin as well as for one without a price, so the single test below covers
    // both.
    const int* price = list ? At(list->Current_Object_price, s) : nullptr;
    if (!price) {
        wf::Log::Warning("InAppPurchase: skin " + std::to_string(s) + " of character " +
                         std::to_string(c) + " has no price");
        return;
    }
    // Owned already: never take the coins twice.
    if (SkinUnlocked(c, s)) {
        ShowUnlocked(c, s);
        return;
    }
    wf::SettingsStore& store = Store();
    // The store is read again because rewards may have changed the balance since Start; Score is
    // just a copy.
    Score = store.GetInt(Keys::TotalCoins);
    // Having exactly the price is enough: 1000 coins buy a skin priced 1000, and 999 lead to the
    // notice.
    if (Score < *price) {
        SetShown(Unlock_watchVideo, true);
        SetShown(NotEnoughCoins, true);
        SetShown(UnlockPopUp, false);
        return;
    }
    // Without a wallet the price could not be taken; the skin stays locked.
    if (!ScoreManager::instance) {
        wf::Log::Warning("InAppPurchase: no coin wallet, the skin stays locked");
        return;
    }
    ScoreManager::instance->Subpoint(*price);
    SetShown(UnlockPopUp, true);
    // Stored before ShowUnlocked, which reads the keys again to set the lock marks; the other way
    // round this skin would keep its mark.
    store.SetInt(list->TextureKey[static_cast<size_t>(s)], 1);
    RefreshPlayerKeys();
    SetShown(Unlock, false);
    ShowUnlocked(c, s);
}

void InAppPurchase::Unlock_On_WatchVideo() {
    const int c = ID;
    const int s = current_TextureID;
    PlayerTexture* list = SkinList(c, s);
    if (!list) return;
    // The skin asked for is the one unlocked, whatever is shown when the reward arrives; the
    // reward also counts if the screen has gone meanwhile.
    const std::string key = list->TextureKey[static_cast<size_t>(s)];
    // The callbacks test this reference when they run, since the player may have left the screen
    // during the video.
    wf::Ref<InAppPurchase> self = this;
    WatchVideo::WatchRewardedVideo(
        [self, key, c, s] {
            // Uses the copied key and no member of the screen, so it can come before the check
            // that the screen still exists.
            Store().SetInt(key, 1);
            InAppPurchase* screen = self.get();
            if (!screen) return;
            SetShown(screen->UnlockPopUp, true);
            // Asked for skin 2 of character 0 but now looking at character 1: buttons, price and
            // SelectedSkin stay with the shown skin, and just the lock marks of character 0 are
            // updated.
            if (ID == c && screen->current_TextureID == s)
                screen->ShowUnlocked(c, s);
            else
                screen->RefreshLockMarks(c);
        },
        [self] {
            // Without a reward nothing is stored; the player sees the notice if the screen is
            // still there.
            if (InAppPurchase* screen = self.get()) SetShown(screen->VideoNoAvailable, true);
        });
}

// Earns coins and unlocks nothing by itself. Score is not updated here; Coins_Unlock reads the new
// balance from the store.
void InAppPurchase::WatchVideo_For_Reward() {
    wf::Ref<InAppPurchase> self = this;
    WatchVideo::WatchRewardedVideo(
        [self] {
            // Done before the screen is looked up, so the coins arrive even if it has closed.
            if (ScoreManager::instance) ScoreManager::instance->AddPoints(kVideoCoins);
            InAppPurchase* screen = self.get();
            if (!screen) return;
            SetShown(screen->NotEnoughCoins, false);
            SetShown(screen->rewardpop, true);
            SetText(screen->rewardText, kVideoCoinsText);
        },
        [self] {
            InAppPurchase* screen = self.get();
            if (!screen) return;
            SetShown(screen->NotEnoughCoins, false);
            SetShown(screen->VideoNoAvailable, true);
        });
}

// Stores the character's own key from PlayersKey, which is separate from the keys of her skins. It
// starts no video itself.
void InAppPurchase::WatchVideo_Unlock() {
    if (const std::string* key = At(PlayersKey, ID)) Store().SetInt(*key, 1);
    RefreshPlayerKeys();
    SetShown(Lock, false);
    SetShown(Unlock, false);
}

// PlayerKeyId is a copy of the stored values, one for each entry of PlayersKey. Call this after
// writing any of those keys, or the copy goes stale.
void InAppPurchase::RefreshPlayerKeys() {
    wf::SettingsStore& store = Store();
    PlayerKeyId.resize(PlayersKey.size());
    for (size_t i = 0; i < PlayersKey.size(); ++i) PlayerKeyId[i] = store.GetInt(PlayersKey[i]);
}

void InAppPurchase::Play_fun() {
    // The Play button is hidden on a locked skin; this holds for any other caller too.
    if (!SkinUnlocked(ID, current_TextureID)) {
        wf::Log::Warning("InAppPurchase: the shown skin is locked");
        return;
    }
    // The ads are requested before the wait panel opens; without an ad manager the game simply
    // goes on.
    if (AdManager::instance) {
        AdManager::instance->ShowSettingBanner();
        AdManager::instance->ShowInterstitial();
    }
    wf::Ref<InAppPurchase> self = this;
    // The same function serves both ways out, called by the panel or directly. It may run late, so
    // it holds a reference it can test instead of a bare this.
    auto go = [self] {
        // Comes before the screen check, so the banner is taken down even if the screen has gone.
        if (AdManager::instance) AdManager::instance->HideSettingBanner();
        // Gone with its scene: the player is elsewhere already.
        InAppPurchase* screen = self.get();
        if (!screen) return;
        SetShown(screen->env, false);
        screen->gameObject().engine().LoadScene("LevelSelector");
    };
    // Without the wait panel (a run that skipped the first scene) there is nothing to wait for.
    if (AdLoad* panel = AdLoad::Instance())
        panel->ShowPanel(go);
    else
        go();
}

void InAppPurchase::Unlock_fun() {
    SetShown(UnlockPopUp, true);
}

void InAppPurchase::Close_UnlockFun() {
    SetShown(UnlockPopUp, false);
}

// Closes these three pop-ups together; the reward pop-up is not among them.
void InAppPurchase::ClosePopUps() {
    SetShown(UnlockPopUp, false);
    SetShown(VideoNoAvailable, false);
    SetShown(NotEnoughCoins, false);
}

// Swaps the unlock pop-up for the notice that no video is available, so the two don't overlap.
void InAppPurchase::VideoNotWatched() {
    SetShown(VideoNoAvailable, true);
    SetShown(UnlockPopUp, false);
}

void InAppPurchase::Back_MainMenu() {
    gameObject().engine().LoadScene("MainMenu");
}

void InAppPurchase::Hide(wf::GameObject* Target) {
    if (Target) Target->SetActive(false);
}

void InAppPurchase::ButtonClickSound() {
    // A stored 0 means sound is on; any other value silences the click.
    if (Store().GetInt(Keys::Sound) != 0 || !ClickSound) return;
    // Needs an AudioSource on this same object; without one the click is silent.
    if (auto* source = GetComponent<wf::AudioSource>()) source->PlayOneShot(ClickSound, 0.5f);
}

void InAppPurchase::PlayerTexture::Reflect(wf::RecordBuilder<PlayerTexture>& r) {
    r.field("Current_Object_Texture", &PlayerTexture::Current_Object_Texture)
        .field("Current_Object_price", &PlayerTexture::Current_Object_price)
        .field("TextureKey", &PlayerTexture::TextureKey)
        .field("SelectedTick", &PlayerTexture::SelectedTick)
        .field("LockMark", &PlayerTexture::LockMark);
}

void InAppPurchase::Reflect(wf::TypeBuilder<InAppPurchase>& t) {
    t.field("Score", &InAppPurchase::Score)
        .field("TextureHandling", &InAppPurchase::TextureHandling)
        .field("Player_1_Material", &InAppPurchase::Player_1_Material)
        .field("TexturePrice", &InAppPurchase::TexturePrice)
        .field("PlayButton", &InAppPurchase::PlayButton)
        .field("Unlock_Btn", &InAppPurchase::Unlock_Btn)
        .field("Unlock_watchVideo", &InAppPurchase::Unlock_watchVideo)
        .field("Player", &InAppPurchase::Player)
        .field("TexturePanel_1", &InAppPurchase::TexturePanel_1)
        .field("TexturePanel_2", &InAppPurchase::TexturePanel_2)
        .field("current_TextureID", &InAppPurchase::current_TextureID)
        .field("Lock", &InAppPurchase::Lock)
        .field("Unlock", &InAppPurchase::Unlock)
        .field("Price_Text", &InAppPurchase::Price_Text)
        .field("UnlockPopUp", &InAppPurchase::UnlockPopUp)
        .field("VideoNoAvailable", &InAppPurchase::VideoNoAvailable)
        .field("NotEnoughCoins", &InAppPurchase::NotEnoughCoins)
        .field("env", &InAppPurchase::env)
        .field("rewardpop", &InAppPurchase::rewardpop)
        .field("rewardText", &InAppPurchase::rewardText)
        .field("Defult_texture", &InAppPurchase::Defult_texture)
        .field("Defult_Material", &InAppPurchase::Defult_Material)
        .field("Left", &InAppPurchase::Left)
        .field("Right", &InAppPurchase::Right)
        .field("player_1", &InAppPurchase::player_1)
        .field("player_2", &InAppPurchase::player_2)
        .field("PlayersKey", &InAppPurchase::PlayersKey)
        .field("PlayerPrice", &InAppPurchase::PlayerPrice)
        .field("PlayerKeyId", &InAppPurchase::PlayerKeyId)
        .field("ClickSound", &InAppPurchase::ClickSound);
    t.op("Player_1", &InAppPurchase::Player_1)
        .op("Right_fun", &InAppPurchase::Right_fun)
        .op("TextureChange", &InAppPurchase::TextureChange)
        .op("Coins_Unlock", &InAppPurchase::Coins_Unlock)
        .op("Unlock_On_WatchVideo", &InAppPurchase::Unlock_On_WatchVideo)
        .op("WatchVideo_For_Reward", &InAppPurchase::WatchVideo_For_Reward)
        .op("WatchVideo_Unlock", &InAppPurchase::WatchVideo_Unlock)
        .op("Play_fun", &InAppPurchase::Play_fun)
        .op("Unlock_fun", &InAppPurchase::Unlock_fun)
        .op("Close_UnlockFun", &InAppPurchase::Close_UnlockFun)
        .op("ClosePopUps", &InAppPurchase::ClosePopUps)
        .op("VideoNotWatched", &InAppPurchase::VideoNotWatched)
        .op("Back_MainMenu", &InAppPurchase::Back_MainMenu)
        .op("Hide", &InAppPurchase::Hide)
        .op("ButtonClickSound", &InAppPurchase::ButtonClickSound);
    // Registered apart from the fields above because these belong to the class and not to one
    // screen.
    t.staticField("ID", &InAppPurchase::ID)
        .staticField("SelectedSkin", &InAppPurchase::SelectedSkin);
    // Statics keep their values when a screen goes away, so the registry is given a way to put
    // them back to their starting state. A new static member needs a line here too.
    wf::TypeRegistry::AddStaticReset([] {
        ID = 0;
        SelectedSkin.clear();
    });
}
