// The dress shop on a small fixture: two girls, girl 1 with a free uniform and a 400-coin dress,
// girl 2 with a free dress and a 250-coin uniform; the unlock buttons, notices and a wallet.
#include "wardrobe/DressPurchase.h"

#include <string>

#include <gtest/gtest.h>

#include "ads/WatchVideo.h"
#include "engine/Assets.h"
#include "engine/SettingsStore.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Text.h"
#include "levels/GameManager.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"
#include "wardrobe/InAppPurchase.h"

namespace wf::test {
namespace {

// Runs the dress shop against a small scene and a settings store that holds the balance and one
// key for each dress. Open chooses the girl, stores the coins and loads the scene; a test then
// tries on a dress, pays with coins or a video, or presses play, and checks the figure's textures,
// the buttons and the stored values. Trying on needs no ownership, while playing does. The balance
// lives both in a static of ScoreManager and in the settings, and the two must agree after a
// purchase.
constexpr const char* kShop = R"({ "scene": "Shop", "objects": [
    { "name": "Girl1", "id": "girl1",
      "components": [ { "type": "SkinnedMeshRenderer", "materials": [ "girl1_skin2" ] } ] },
    { "name": "Girl2", "id": "girl2",
      "components": [ { "type": "SkinnedMeshRenderer", "materials": [ "girl2_skin1" ] } ] },
    { "name": "Wallet", "components": [ { "type": "ScoreManager" } ] },
    { "name": "GameController", "components": [ { "type": "GameManager", "DressCanvas": "@canvas" } ] },
    { "name": "DressCanvas", "id": "canvas", "active": %ACTIVE%, "children": [
        { "name": "Panel1", "id": "panel1", "active": false },
        { "name": "Panel2", "id": "panel2", "active": false },
        { "name": "Play", "id": "play", "active": false, "components": [ { "type": "Button" } ] },
        { "name": "Coins", "id": "coins", "components": [ { "type": "Button" } ] },
        { "name": "Video", "id": "video", "components": [ { "type": "Button" } ] },
        { "name": "NoVideo", "id": "novideo", "active": false, "components": [ { "type": "Image" } ] },
        { "name": "NotEnough", "id": "notenough", "active": false, "components": [ { "type": "Image" } ] },
        { "name": "Reward", "id": "reward", "active": false, "components": [ { "type": "Image" } ],
          "children": [ { "name": "Text", "id": "rewardtext", "components": [ { "type": "Text" } ] } ] } ],
      "components": [ { "type": "DressPurchase",
        "UnlockCoins_Button": "@coins:Button", "play_button": "@play:Button",
        "Unlock_WatchVideo": "@video:Button", "video_Not_Available": "@novideo:Image",
        "Not_enough_Coins": "@notenough:Image", "Reward": "@reward:Image",
        "RewardText": "@rewardtext:Text", "DreesPanel": [ "@panel1", "@panel2" ],
        "ShirtMaterial": "girl1_shirt", "FrakMaterial": "girl1_frak", "DressMaterial": "girl2_dress",
        "Models": [ "@girl1:SkinnedMeshRenderer", "@girl2:SkinnedMeshRenderer" ],
        "textureSelections": [
          { "Shirttextures": [ "uniform_top", "party_top" ], "Farktextures": [ "uniform_skirt", "party_skirt" ],
            "DressKey": [ "Player_1_Dress_1", "Player_1_Dress_2" ], "price": [ 0, 400 ] },
          { "Shirttextures": [ "dress_summer", "dress_uniform" ],
            "DressKey": [ "Player_2_Dress_1", "Player_2_Dress_2" ], "price": [ 0, 250 ] } ] } ] }
  ] })";

class DressPurchaseTest : public EngineTest {
protected:
    // The girl and the balance are set before the load, so that the components find them when they
    // start. Each call builds a new scene and points shop at the new component; a pointer kept
    // from an earlier call must not be used.
    void Open(int character, int coins, bool shopShown = true) {
        InAppPurchase::ID = character;
        engine.settings().SetInt(Keys::TotalCoins, coins);
        std::string scene = kShop;
        // The 8 is the length of %ACTIVE%, percent signs included. The word put in its place is a
        // bare JSON true or false.
        scene.replace(scene.find("%ACTIVE%"), 8, shopShown ? "true" : "false");
        LoadInline("Shop", scene);
        Step();
        shop = Obj("DressCanvas")->GetComponent<DressPurchase>();
    }
    bool Shown(const std::string& path) { return Obj(path)->activeInHierarchy(); }
    int Stored(const char* key) { return engine.settings().GetInt(key); }
    const SkinnedMeshRenderer& Figure(const char* girl) {
        return *Obj(girl)->GetComponent<SkinnedMeshRenderer>();
    }
    // The texture the girl wears in a clothes slot, or null.
    const Texture* Wears(const char* girl, size_t slot) {
        // Slot 0 holds the girl's own look and the clothes follow from slot 1. The size is checked
        // first because a figure may have fewer slots than the one asked for.
        const auto& m = Figure(girl).materials;
        return slot < m.size() && m[slot] ? m[slot]->texture : nullptr;
    }
    static const Texture* Tex(const char* name) { return Assets::Shared().FindTexture(name); }
    // The play button and the two unlock buttons exclude each other. Shown asks for visibility in
    // the whole hierarchy, so this works only while the canvas is active.
    void ExpectPlayable(bool playable) {
        EXPECT_EQ(Shown("DressCanvas/Play"), playable);
        EXPECT_EQ(Shown("DressCanvas/Coins"), !playable);
        EXPECT_EQ(Shown("DressCanvas/Video"), !playable);
    }

    DressPurchase* shop = nullptr;
};

TEST_F(DressPurchaseTest, OpensOnTheFirstDressWhichEitherGirlCanPlay) {
    for (int girl : {0, 1}) {
        SCOPED_TRACE(girl);
        // Clears the keys left by the previous round, so that the first dresses are shown to be
        // stored by this opening.
        engine.settings().DeleteAll();
        Open(girl, 0);
        // Both first dresses have price 0, and both keys are written whichever girl is chosen.
        EXPECT_EQ(Stored(Keys::Player1Dress1), 1);
        EXPECT_EQ(Stored(Keys::Player2Dress1), 1);
        EXPECT_EQ(Shown("DressCanvas/Panel1"), girl == 0);
        EXPECT_EQ(Shown("DressCanvas/Panel2"), girl == 1);
        EXPECT_EQ(shop->CurrentTextureValue, 0);
        ExpectPlayable(true);
    }
    // Girl 2's list: her first dress on her figure, over her own look.
    EXPECT_EQ(Figure("Girl2").materials.at(0), Assets::Shared().FindMaterial("girl2_skin1"));
    EXPECT_EQ(Wears("Girl2", 1), Tex("dress_summer"));
}

TEST_F(DressPurchaseTest, TryingOnDressesTheGirlAtOnceAndLeavesTheSharedMaterialsAlone) {
    Open(0, 0);
    EXPECT_EQ(Wears("Girl1", 1), Tex("uniform_top"));
    EXPECT_EQ(Wears("Girl1", 2), Tex("uniform_skirt"));
    // Dress 1 costs 400 and the balance is 0, yet the girl puts it on: a locked dress may be
    // tried, and only the buttons change.
    shop->BuyDress_Player_1(1);
    EXPECT_EQ(Wears("Girl1", 1), Tex("party_top"));
    EXPECT_EQ(Wears("Girl1", 2), Tex("party_skirt"));
    // Slot 0 is still the very material from the scene; the clothes were added after it in slots 1
    // and 2.
    EXPECT_EQ(Figure("Girl1").materials.at(0), Assets::Shared().FindMaterial("girl1_skin2"));
    // The figure wears party_top while the shared shirt material still has uniform_top, so the
    // figure must wear a material of its own.
    EXPECT_EQ(Assets::Shared().FindMaterial("girl1_shirt")->texture, Tex("uniform_top"));
    EXPECT_EQ(shop->CurrentTextureValue, 1);
    ExpectPlayable(false);
    shop->BuyDress_Player_1(0);
    ExpectPlayable(true);
}

TEST_F(DressPurchaseTest, BuyingWithCoins) {
    struct Case {
        int balance;
        bool bought;
        int after;
    };
    // The price is 400. A balance of exactly 400 is enough and leaves 0, 1000 leaves 600, and 399
    // is one coin short, so nothing is taken and the notice appears.
    for (const Case c : {Case{400, true, 0}, Case{1000, true, 600}, Case{399, false, 399}}) {
        SCOPED_TRACE(c.balance);
        engine.settings().DeleteAll();
        Open(0, c.balance);
        shop->BuyDress_Player_1(1);
        shop->Unlock_Wit_Coins();
        Step();
        EXPECT_EQ(Stored("Player_1_Dress_2"), c.bought ? 1 : 0);
        EXPECT_EQ(ScoreManager::TotalCoins, c.after);
        EXPECT_EQ(Stored(Keys::TotalCoins), c.after);
        EXPECT_EQ(Shown("DressCanvas/NotEnough"), !c.bought);
        ExpectPlayable(c.bought);
    }
    // Owned now: a second press takes nothing.
    engine.settings().DeleteAll();
    Open(0, 1000);
    shop->BuyDress_Player_1(1);
    shop->Unlock_Wit_Coins();
    // The first press leaves 1000 - 400 = 600; a second charge would leave 200.
    shop->Unlock_Wit_Coins();
    Step();
    EXPECT_EQ(ScoreManager::TotalCoins, 600);
}

TEST_F(DressPurchaseTest, VideosUnlockTheDressAskedForAndPayTheCoinReward) {
    Open(1, 0);
    // Girl 2's dress 1 costs 250 and she has no coins, so only the video can unlock it.
    shop->BuyDress_Player_2(1);
    shop->Unlock_With_Video();  // no advert network here: not available
    EXPECT_TRUE(Shown("DressCanvas/NoVideo"));
    EXPECT_EQ(Stored("Player_2_Dress_2"), 0);
    // The reward callback is called by hand. The request must outlive the notice, because the
    // callback carries no argument saying which dress was asked for.
    WatchVideo::VideoWatched();  // the reward arrives after all
    EXPECT_EQ(Stored("Player_2_Dress_2"), 1);
    ExpectPlayable(true);

    // The same callback now pays coins instead of unlocking a dress: the request made before it
    // decides the reward. The balance goes from 0 to 1000.
    shop->Watch_Video_Reward();
    WatchVideo::VideoWatched();
    EXPECT_EQ(ScoreManager::TotalCoins, 1000);
    EXPECT_TRUE(Shown("DressCanvas/Reward"));
    EXPECT_EQ(Obj("DressCanvas/Reward/Text")->GetComponent<Text>()->text,
              "Congratulation you have got 1000 coins");
}

TEST_F(DressPurchaseTest, PlayWinsOnlyInAnOwnedDress) {
    Open(0, 0);
    shop->BuyDress_Player_1(1);
    // Dress 1 is only being tried on, so play is refused with a log line and the shop stays open.
    shop->ApplyChanges();
    EXPECT_TRUE(log.Contains("DressPurchase: the shown dress is locked"));
    EXPECT_TRUE(Shown("DressCanvas"));
    shop->BuyDress_Player_1(0);
    shop->ApplyChanges();
    EXPECT_FALSE(Shown("DressCanvas"));
    // Asking for the win once more is how the test sees it: a level already won logs that the call
    // was ignored.
    GameManager::Instance->LevelComplete();  // the level has been won already
    EXPECT_TRUE(log.Contains("LevelComplete ignored: level 0 is already won"));
}

// The level controller's uniform is dress number InAppPurchase.ID of the chosen girl's list,
// tried on through both operations, with the shop itself not shown.
TEST_F(DressPurchaseTest, TheUniformIsTheDressWithTheGirlsOwnNumber) {
    for (int girl : {0, 1}) {
        SCOPED_TRACE(girl);
        engine.settings().DeleteAll();
        // The canvas is loaded inactive, so PlayerUniform has to dress the girl while the shop is
        // hidden.
        Open(girl, 0, false);
        GameManager::Instance->PlayerUniform();
        // Girl 0 gets dress 0, her free uniform. Girl 1 gets dress 1, which is dress_uniform in
        // her list at 250 coins.
        EXPECT_EQ(shop->CurrentTextureValue, girl);
        if (girl == 0) {
            EXPECT_EQ(Wears("Girl1", 1), Tex("uniform_top"));
            EXPECT_EQ(Wears("Girl1", 2), Tex("uniform_skirt"));
        } else {
            EXPECT_EQ(Wears("Girl2", 1), Tex("dress_uniform"));
            // Girl 2's uniform is not hers to play in the shop until bought.
            EXPECT_TRUE(Obj("DressCanvas/Coins")->activeSelf());
            // activeSelf is asked here and not Shown, because under the hidden canvas no button is
            // active in the hierarchy.
            EXPECT_FALSE(Obj("DressCanvas/Play")->activeSelf());
        }
    }
}

}  // namespace
}  // namespace wf::test
