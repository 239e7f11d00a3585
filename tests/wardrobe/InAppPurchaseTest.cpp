// The character screen on a small fixture: two girls with two skins each, the unlock buttons,
// the popups, a wallet, and the wait panel.
#include "wardrobe/InAppPurchase.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdLoad.h"
#include "ads/AdManager.h"
#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/SettingsStore.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Text.h"
#include "menus/LiveAds.h"
#include "platform/adnet/AdSimulation.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Character 0: skin 0 free for everyone, skin 1 for 500. Character 1: 300 and 500.
constexpr const char* kScreen = R"({ "scene": "Screen", "objects": [
    { "name": "AdLoad", "components": [ { "type": "AdLoad" } ] },
    { "name": "Env", "id": "env", "children": [
        { "name": "Girl1", "id": "girl1",
          "components": [ { "type": "SkinnedMeshRenderer", "materials": [ "default" ] } ] },
        { "name": "Girl2", "id": "girl2", "active": false,
          "components": [ { "type": "SkinnedMeshRenderer", "materials": [ "default" ] } ] } ] },
    { "name": "UI", "children": [
        { "name": "Price", "id": "price", "components": [ { "type": "Text" } ] },
        { "name": "CharacterPrice", "id": "charprice", "components": [ { "type": "Text" } ] },
        { "name": "Play", "id": "play", "components": [ { "type": "Button" } ] },
        { "name": "Buy", "id": "buy", "components": [ { "type": "Button" } ] },
        { "name": "Video", "id": "video", "components": [ { "type": "Button" } ] },
        { "name": "Lock", "id": "lock" },
        { "name": "Left", "id": "left", "components": [ { "type": "Button" } ] },
        { "name": "Right", "id": "right", "components": [ { "type": "Button" } ] },
        { "name": "Portrait1", "id": "p1", "components": [ { "type": "Button" } ] },
        { "name": "Portrait2", "id": "p2", "components": [ { "type": "Button" } ] },
        { "name": "Panel1", "id": "panel1", "children": [
            { "name": "Tick0", "id": "t10", "components": [ { "type": "Image" } ] },
            { "name": "Tick1", "id": "t11", "components": [ { "type": "Image" } ] } ] },
        { "name": "Panel2", "id": "panel2", "active": false, "children": [
            { "name": "Tick0", "id": "t20", "components": [ { "type": "Image" } ] },
            { "name": "Tick1", "id": "t21", "components": [ { "type": "Image" } ] } ] },
        { "name": "Unlocked", "id": "unlocked", "active": false },
        { "name": "NoVideo", "id": "novideo", "active": false },
        { "name": "NotEnough", "id": "notenough", "active": false },
        { "name": "Reward", "id": "reward", "active": false, "children": [
            { "name": "Text", "id": "rewardtext", "components": [ { "type": "Text" } ] } ] } ] },
    { "name": "Wallet", "components": [ { "type": "ScoreManager" } ] },
    { "name": "Screen", "components": [ { "type": "InAppPurchase",
        "TextureHandling": [
          { "Current_Object_Texture": [ "girl1", "wall" ], "Current_Object_price": [ 0, 500 ],
            "TextureKey": [ "Playertexture_1", "Playertexture_2" ],
            "SelectedTick": [ "@t10:Image", "@t11:Image" ] },
          { "Current_Object_Texture": [ "girl2", "ground" ], "Current_Object_price": [ 300, 500 ],
            "TextureKey": [ "Anime_texture_1", "Anime_texture_2" ],
            "SelectedTick": [ "@t20:Image", "@t21:Image" ] } ],
        "Player_1_Material": [ "@girl1:SkinnedMeshRenderer", "@girl2:SkinnedMeshRenderer" ],
        "TexturePrice": "@price:Text", "Price_Text": "@charprice:Text",
        "PlayButton": "@play:Button", "Unlock_Btn": "@buy:Button",
        "Unlock_watchVideo": "@video:Button", "Player": [ "@girl1", "@girl2" ],
        "TexturePanel_1": "@panel1", "TexturePanel_2": "@panel2", "Lock": "@lock",
        "UnlockPopUp": "@unlocked", "VideoNoAvailable": "@novideo",
        "NotEnoughCoins": "@notenough", "env": "@env", "rewardpop": "@reward",
        "rewardText": "@rewardtext:Text",
        "Left": "@left:Button", "Right": "@right:Button",
        "player_1": "@p1:Button", "player_2": "@p2:Button",
        "PlayersKey": [ "Player_1", "Player_2" ], "PlayerPrice": [ 0, 0 ] } ] }
  ] })";

// Opens the character screen on a fresh scene and reads back what the player would see: the girl,
// the panel, the price, the ticks and the buttons. Tests press buttons by calling the component's
// methods, so a method can be called even where its button is hidden.
class InAppPurchaseTest : public EngineTest {
protected:
    // Registers a bare scene under the name that play loads, so that a test can tell by the active
    // scene's name that play went through.
    InAppPurchaseTest() {
        engine.scenes().AddScene("LevelSelector",
                                 R"({ "scene": "LevelSelector", "objects": [ { "name": "X" } ] })");
    }
    // The default of -1 leaves the stored balance alone, while 0 really writes an empty wallet.
    // The balance is written before the load so that the wallet starts with it. screen points into
    // the scene just loaded and is replaced by every call.
    void Open(int storedCoins = -1) {
        if (storedCoins >= 0) engine.settings().SetInt(Keys::TotalCoins, storedCoins);
        LoadInline("Screen", kScreen);
        Step();
        screen = Obj("Screen")->GetComponent<InAppPurchase>();
    }
    // An object that does not exist counts as not shown.
    bool Shown(const std::string& path) {
        GameObject* o = Obj(path);
        return o && o->activeInHierarchy();
    }
    int Stored(const char* key) { return engine.settings().GetInt(key); }
    std::string Price() { return Obj("UI/Price")->GetComponent<Text>()->text; }
    // Returns the renderer's material for comparison by pointer, because a skin is put on as the
    // shared material of that name and not as a copy.
    const Material* Look(const char* girl) {
        return Obj(std::string("Env/") + girl)->GetComponent<SkinnedMeshRenderer>()->material();
    }
    bool Usable(const char* button) {
        return Obj(std::string("UI/") + button)->GetComponent<Button>()->interactable;
    }
    // What the player sees of the shown skin's lock state.
    void ExpectLocked(bool locked) {
        // The lock, the coin button and the video button appear together, and play is shown only
        // when they are not.
        EXPECT_EQ(Shown("UI/Lock"), locked);
        EXPECT_EQ(Shown("UI/Buy"), locked);
        EXPECT_EQ(Shown("UI/Video"), locked);
        EXPECT_EQ(Shown("UI/Play"), !locked);
    }

    InAppPurchase* screen = nullptr;
};

TEST_F(InAppPurchaseTest, OpensOnCharacterZeroInHerFreeSkin) {
    InAppPurchase::ID = 1;  // character 1 was played last
    // Stands for an earlier run that ended on character 1, with her key set and one of her skins
    // owned.
    engine.settings().SetInt(Keys::Player, 1);
    engine.settings().SetInt("Player_2", 1);
    engine.settings().SetInt("Anime_texture_1", 1);
    Open();
    EXPECT_EQ(InAppPurchase::ID, 0);
    EXPECT_EQ(Stored(Keys::Playertexture1), 1);
    EXPECT_EQ(Stored("Player_1"), 1);
    EXPECT_EQ(Stored("Player_2"), 0);         // the character key is reset at every start
    EXPECT_EQ(Stored("Anime_texture_1"), 1);  // a skin key is not
    // The list in memory follows the stored character keys: the first is set and the second was
    // reset.
    EXPECT_EQ(screen->PlayerKeyId, (std::vector<int>{1, 0}));
    EXPECT_TRUE(Shown("Env/Girl1"));
    EXPECT_FALSE(Shown("Env/Girl2"));
    EXPECT_TRUE(Shown("UI/Panel1"));
    EXPECT_FALSE(Shown("UI/Panel2"));
    EXPECT_EQ(Look("Girl1"), Assets::Shared().FindMaterial("girl1"));
    // Skin 0 has price 0 and is shown as a word, not as a number.
    EXPECT_EQ(Price(), "Free");
    EXPECT_TRUE(Shown("UI/Panel1/Tick0"));
    EXPECT_FALSE(Shown("UI/Panel1/Tick1"));
    ExpectLocked(false);
    // Character 0 is the first, so there is nobody to the left, and her own portrait cannot be
    // pressed again.
    EXPECT_FALSE(Usable("Left"));
    EXPECT_FALSE(Usable("Portrait1"));
    EXPECT_TRUE(Usable("Right"));
    EXPECT_TRUE(Usable("Portrait2"));
    // SelectedSkin is static and indexed by character, and it already holds the owned skin when
    // the screen opens.
    EXPECT_EQ(InAppPurchase::SelectedSkin.at(0), Assets::Shared().FindMaterial("girl1"));
}

TEST_F(InAppPurchaseTest, CharacterButtonsSwitchGirlPanelAndSkin) {
    Open();
    screen->Right_fun();
    EXPECT_EQ(InAppPurchase::ID, 1);
    EXPECT_EQ(Stored(Keys::Player), 1);
    EXPECT_FALSE(Shown("Env/Girl1"));
    EXPECT_TRUE(Shown("Env/Girl2"));
    EXPECT_TRUE(Shown("UI/Panel2"));
    EXPECT_FALSE(Shown("UI/Panel1"));
    EXPECT_TRUE(Usable("Left"));
    EXPECT_FALSE(Usable("Right"));
    EXPECT_FALSE(Usable("Portrait2"));
    // Character 1 opens on her skin 1, locked on a fresh store.
    EXPECT_EQ(screen->current_TextureID, 1);
    EXPECT_EQ(Look("Girl2"), Assets::Shared().FindMaterial("ground"));
    // The price comes from entry 1 of character 1's own list, 300 and 500.
    EXPECT_EQ(Price(), "500");
    EXPECT_TRUE(Shown("UI/Panel2/Tick1"));
    EXPECT_FALSE(Shown("UI/Panel2/Tick0"));
    ExpectLocked(true);

    // Her skin 0 costs 300, while skin 0 of character 0 is free.
    screen->TextureChange(0);
    EXPECT_EQ(Look("Girl2"), Assets::Shared().FindMaterial("girl2"));
    EXPECT_EQ(Price(), "300");
    EXPECT_TRUE(Shown("UI/Panel2/Tick0"));
    EXPECT_FALSE(Shown("UI/Panel2/Tick1"));

    // The portrait button leads back to character 0, with the same buttons as at the opening.
    screen->Player_1();
    EXPECT_EQ(InAppPurchase::ID, 0);
    EXPECT_EQ(Stored(Keys::Player), 0);
    EXPECT_TRUE(Shown("Env/Girl1"));
    ExpectLocked(false);
    EXPECT_FALSE(Usable("Left"));
    EXPECT_TRUE(Usable("Right"));
}

TEST_F(InAppPurchaseTest, SkinWithoutAnEntryChangesNothing) {
    Open();
    // Each character has skins 0 and 1, so 5 is past the end. The refusal is logged, and the skin,
    // the tick and the buttons must not follow the bad index.
    screen->TextureChange(5);
    EXPECT_TRUE(log.Contains("InAppPurchase: character 0 has no skin 5"));
    EXPECT_EQ(screen->current_TextureID, 0);
    ExpectLocked(false);
}

TEST_F(InAppPurchaseTest, BuyingWithCoins) {
    struct Case {
        int balance;
        bool bought;
        int after;
    };
    // The price is 500. A balance of exactly 500 leaves 0, 1200 leaves 700, and 499 is one coin
    // short and stays whole.
    for (const Case c : {Case{500, true, 0}, Case{1200, true, 700}, Case{499, false, 499}}) {
        SCOPED_TRACE(c.balance);
        // Without this the skin bought in one round would still be owned in the next, and there
        // would be nothing to buy.
        engine.settings().DeleteAll();
        Open(c.balance);
        screen->TextureChange(1);
        screen->Coins_Unlock();
        Step();
        // The balance is kept in the settings and in a static, and both must show the same amount.
        EXPECT_EQ(Stored(Keys::TotalCoins), c.after);
        EXPECT_EQ(ScoreManager::TotalCoins, c.after);
        EXPECT_EQ(Stored("Playertexture_2"), c.bought ? 1 : 0);
        EXPECT_EQ(Shown("UI/Unlocked"), c.bought);
        EXPECT_EQ(Shown("UI/NotEnough"), !c.bought);  // the offer of the coin video
        ExpectLocked(!c.bought);
        EXPECT_EQ(Price(), c.bought ? "Free" : "500");
    }
}

TEST_F(InAppPurchaseTest, AnOwnedSkinIsNeverPaidTwice) {
    Open(1200);
    screen->TextureChange(1);
    screen->Coins_Unlock();
    Step();
    // The first purchase leaves 1200 - 500 = 700, and another charge would leave 200. The skin is
    // bought again at once and once more after switching away and back, so ownership has to hold
    // after a new selection too.
    screen->Coins_Unlock();
    screen->TextureChange(0);
    screen->TextureChange(1);
    screen->Coins_Unlock();
    Step();
    EXPECT_EQ(Stored(Keys::TotalCoins), 700);
    ExpectLocked(false);
}

TEST_F(InAppPurchaseTest, CoinVideoWithoutAnAdvertSaysSo) {
    Open(0);
    screen->TextureChange(1);
    screen->Coins_Unlock();
    // Asserted, because the coin video is offered from this popup and the rest would mean little
    // without it.
    ASSERT_TRUE(Shown("UI/NotEnough"));
    screen->WatchVideo_For_Reward();  // no advert manager: no video
    // The offer closes even though no video could be played, and the notice takes its place with
    // no coins paid.
    EXPECT_FALSE(Shown("UI/NotEnough"));
    EXPECT_TRUE(Shown("UI/NoVideo"));
    EXPECT_FALSE(Shown("UI/Reward"));
    EXPECT_EQ(ScoreManager::TotalCoins, 0);
}

TEST_F(InAppPurchaseTest, CoinVideoPaysAThousand) {
    // The adverts are started before the screen is opened, so that a video can be had when it is
    // asked for.
    StartLiveAds(engine);
    Open(0);
    screen->TextureChange(1);
    screen->Coins_Unlock();
    screen->WatchVideo_For_Reward();
    // Lets the simulated video play to its end, which is when the coins are paid.
    Run(5.5);
    EXPECT_EQ(Stored(Keys::TotalCoins), 1000);
    EXPECT_FALSE(Shown("UI/NotEnough"));
    EXPECT_TRUE(Shown("UI/Reward"));
    EXPECT_EQ(Obj("UI/Reward/Text")->GetComponent<Text>()->text,
              "Congratulation! You have won 1000 coins");
    // Now the skin can be bought.
    screen->Coins_Unlock();
    Step();
    // 0 + 1000 - 500 = 500: the coins from the video can be spent at once on the skin still shown.
    EXPECT_EQ(Stored(Keys::TotalCoins), 500);
    ExpectLocked(false);
}

class InAppPurchaseVideoTest : public InAppPurchaseTest {
protected:
    // Opens on character 1, whose skin 1 is locked, with an empty wallet, so that a video is the
    // only way to unlock it. The argument decides whether the simulated player watches to the end
    // or closes early.
    void OpenWithAds(adnet::PlayerBehaviour player) {
        adnet::AdSimulation& sim = StartLiveAds(engine);
        sim.settings().player = player;
        Open(0);
        screen->Right_fun();
        // A failed ASSERT returns only from this helper, and the calling test goes on.
        ASSERT_EQ(Stored("Anime_texture_2"), 0);
    }
};

TEST_F(InAppPurchaseVideoTest, ClosedEarlyLeavesTheButtonsAsTheyWere) {
    OpenWithAds(adnet::PlayerBehaviour::CloseEarly);
    screen->Unlock_On_WatchVideo();
    // Longer than the 5.5 s in which a watched video pays, so a late reward would be caught.
    Run(6);
    EXPECT_EQ(Stored("Anime_texture_2"), 0);
    ExpectLocked(true);
    EXPECT_EQ(Price(), "500");
    EXPECT_FALSE(Shown("UI/Unlocked"));
    // There was a video, so the notice about none being available must stay hidden too.
    EXPECT_FALSE(Shown("UI/NoVideo"));
}

TEST_F(InAppPurchaseVideoTest, WatchedVideoUnlocksTheSkinAskedFor) {
    OpenWithAds(adnet::PlayerBehaviour::Watch);
    screen->Unlock_On_WatchVideo();
    Run(5.5);
    EXPECT_EQ(Stored("Anime_texture_2"), 1);
    ExpectLocked(false);
    EXPECT_EQ(Price(), "Free");
    EXPECT_TRUE(Shown("UI/Unlocked"));
    // Once unlocked, the skin also becomes the one selected for character 1.
    EXPECT_EQ(InAppPurchase::SelectedSkin.at(1), Assets::Shared().FindMaterial("ground"));
    // This video pays with the skin alone; the 1000 coins belong to the other request.
    EXPECT_EQ(ScoreManager::TotalCoins, 0);
}

TEST_F(InAppPurchaseTest, NoVideoShowsTheNotice) {
    Open();
    screen->Right_fun();
    // No adverts were started in this test, so the request fails at once and the skin stays
    // locked.
    screen->Unlock_On_WatchVideo();
    EXPECT_TRUE(Shown("UI/NoVideo"));
    ExpectLocked(true);
}

TEST_F(InAppPurchaseTest, PlayWaitsForThePanelThenOpensTheLevelSelector) {
    adnet::AdSimulation& sim = StartLiveAds(engine);
    Open();
    screen->Play_fun();
    // The full-screen advert and the large banner are both up as soon as play is pressed, before
    // the wait begins.
    EXPECT_TRUE(ShownFormat(sim, "interstitial"));
    const std::vector<std::string> shown = sim.Shown();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "banner " + AdManager::_largeBannerId),
              shown.end());
    double waited = 0;
    // Counts frames of 1/60 s until a scene load is asked for. The limit of 5 s ends the loop if
    // none comes, and the check on the time then fails.
    while (!engine.loadPending() && waited < 5) {
        Step();
        waited += 1.0 / 60;
    }
    // The wait is 3 s, and 0.05 allows for three frames either way.
    EXPECT_NEAR(waited, 3, 0.05);
    // The girls are already hidden while the old scene is still loaded; the new one arrives with
    // the next step.
    EXPECT_FALSE(Shown("Env"));
    Step();
    EXPECT_EQ(engine.activeSceneName(), "LevelSelector");
}

TEST_F(InAppPurchaseTest, PlayWithoutTheWaitPanelGoesAtOnce) {
    Open();
    Destroy(&AdLoad::Instance()->gameObject());
    // Lets the removal take effect before play is pressed, so that play finds no wait panel.
    Step();
    screen->Play_fun();
    Step();
    EXPECT_EQ(engine.activeSceneName(), "LevelSelector");
}

TEST_F(InAppPurchaseTest, ALockedSkinCannotBePlayed) {
    Open();
    screen->Right_fun();
    screen->Play_fun();
    // Longer than the 3 s wait, so a play that wrongly went through would have changed the scene
    // by now.
    Run(4);
    EXPECT_EQ(engine.activeSceneName(), "Screen");
}

}  // namespace
}  // namespace wf::test
