// The real character screen, on a fresh store, driven by clicks as a player would.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/SettingsStore.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Text.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"
#include "wardrobe/InAppPurchase.h"

namespace wf::test {
namespace {

// Plays the character screen through its own buttons and judges it by what is visible, written on
// screen and kept in the settings store. Each test calls Open first, presses buttons by scene path
// through Click, and reads the result back through Shown, TextOf and Look. Listed gives the
// clickable buttons with their bound operations, which the first test holds against a table. The
// purchase test is one chain: the coins it spends on a skin leave none for the second girl.
class InAppurchaseSceneTest : public EngineTest {
protected:
    // The default of -1 leaves the stored balance alone; 0 or more is written before the load, so
    // the scene already finds it when it starts. A failed ASSERT leaves only this helper, not the
    // test that called it.
    void Open(int coins = -1) {
        if (coins >= 0) engine.settings().SetInt(Keys::TotalCoins, coins);
        ASSERT_TRUE(engine.LoadSceneNow("InAppurchase")) << engine.lastLoadError();
        Step();
    }
    // False means hidden or not in the scene at all, so a path used in an EXPECT_FALSE has to be
    // kept in step with the scene by hand.
    bool Shown(const std::string& path) {
        GameObject* o = Obj(path);
        return o && o->activeInHierarchy();
    }
    // Only the object is checked for null, so the path must name one that carries a Button. A
    // refused press fails with the reason the event system put in `why`.
    void Click(const std::string& path) {
        GameObject* o = Obj(path);
        ASSERT_NE(o, nullptr) << path;
        std::string why;
        ASSERT_TRUE(EventSystem::ClickButton(*o->GetComponent<Button>(), &why))
            << path << ": " << why;
    }
    std::string TextOf(const std::string& path) { return Obj(path)->GetComponent<Text>()->text; }
    // Returns the material pointer itself, so callers compare identity: against the one Assets
    // finds by name, or through its texture against the other skins.
    const Material* Look(const char* girl) {
        return Obj(std::string("Environment/") + girl)
            ->GetComponent<SkinnedMeshRenderer>()
            ->material();
    }
    // Each listed button's path with the operations it is bound to, as the automation interface
    // lists them.
    std::vector<std::pair<std::string, std::vector<std::string>>> Listed() {
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        for (Button* b : EventSystem::ClickableButtons(engine))
            out.emplace_back(b->gameObject().Path(), b->onClick.BoundOperations());
        return out;
    }
};

TEST_F(InAppurchaseSceneTest, LoadsAndListsItsButtons) {
    Open();
    const auto listed = Listed();
    // A required subset, not the full list: further buttons do not fail the test. Left and Right
    // share their operations with the two portraits.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"WardrobeCanvas/Back", "InAppPurchase.Back_MainMenu"},
        {"WardrobeCanvas/Girl1Portrait", "InAppPurchase.Player_1"},
        {"WardrobeCanvas/Girl2Portrait", "InAppPurchase.Right_fun"},
        {"WardrobeCanvas/Left", "InAppPurchase.Player_1"},
        {"WardrobeCanvas/Right", "InAppPurchase.Right_fun"},
        {"WardrobeCanvas/Play", "InAppPurchase.Play_fun"},
        {"WardrobeCanvas/SkinsGirl1/Skin1", "InAppPurchase.TextureChange"},
        {"WardrobeCanvas/SkinsGirl1/Skin4", "InAppPurchase.TextureChange"},
    };
    for (const auto& [path, op] : expected) {
        SCOPED_TRACE(path);
        auto it = std::find_if(listed.begin(), listed.end(),
                               [&](const auto& entry) { return entry.first == path; });
        ASSERT_NE(it, listed.end());
        EXPECT_NE(std::find(it->second.begin(), it->second.end(), op), it->second.end());
        // The screen's operation may stand anywhere among the bound ones, but the click sound has
        // to be the first.
        EXPECT_EQ(it->second.front(), "InAppPurchase.ButtonClickSound");
    }
    // Girl 2's skins and the unlock buttons are hidden on the opening view.
    for (const auto& entry : listed) {
        EXPECT_EQ(entry.first.find("SkinsGirl2"), std::string::npos) << entry.first;
        EXPECT_NE(entry.first, "WardrobeCanvas/BuyWithCoins");
    }
    EXPECT_EQ(InAppPurchase::ID, 0);
    EXPECT_TRUE(Shown("Environment/Girl1"));
    EXPECT_FALSE(Shown("Environment/Girl2"));
    EXPECT_EQ(TextOf("WardrobeCanvas/Price/Value"), "Free");
    EXPECT_FALSE(Shown("WardrobeCanvas/SkinsGirl1/Skin1/LockMark"));
    EXPECT_TRUE(Shown("WardrobeCanvas/SkinsGirl1/Skin2/LockMark"));
}

TEST_F(InAppurchaseSceneTest, EverySkinLooksDifferent) {
    Open();
    std::vector<const Material*> looks;
    for (int girl : {1, 2}) {
        if (girl == 2) Click("WardrobeCanvas/Girl2Portrait");  // girl 1 is shown at first
        const std::string panel = "WardrobeCanvas/SkinsGirl" + std::to_string(girl) + "/Skin";
        // Locked skins are clicked too, since trying one on needs no purchase. The material is
        // read with no frame in between, so the click itself has to change it.
        for (int n = 1; n <= 4; ++n) {
            Click(panel + std::to_string(n));
            looks.push_back(Look(girl == 1 ? "Girl1" : "Girl2"));
        }
    }
    std::vector<const Texture*> textures;
    for (const Material* m : looks) {
        ASSERT_NE(m, nullptr);
        textures.push_back(m->texture);
    }
    // std::unique drops only neighbouring equals, hence the sort. With eight different textures it
    // returns the end; if two skins shared one, it would return one place earlier. Textures are
    // compared because two separate materials could still look the same.
    std::sort(textures.begin(), textures.end());
    EXPECT_EQ(std::unique(textures.begin(), textures.end()), textures.end());
}

TEST_F(InAppurchaseSceneTest, BuyingASkinByClicks) {
    // Exactly the price of the skin, so the purchase succeeds and the balance drops to 0, which
    // the second half of the test relies on.
    Open(500);
    Click("WardrobeCanvas/SkinsGirl1/Skin2");
    // The skin is already worn before it is paid for; only Play is withheld, with the lock shown.
    EXPECT_EQ(Look("Girl1"), Assets::Shared().FindMaterial("girl1_skin2"));
    EXPECT_TRUE(Shown("WardrobeCanvas/Lock"));
    EXPECT_FALSE(Shown("WardrobeCanvas/Play"));
    EXPECT_EQ(TextOf("WardrobeCanvas/Price/Value"), "500");
    Click("WardrobeCanvas/BuyWithCoins");
    Step();
    EXPECT_EQ(engine.settings().GetInt("Playertexture_2"), 1);
    EXPECT_EQ(TextOf("WardrobeCanvas/CoinBar/Balance"), "0");
    EXPECT_TRUE(Shown("WardrobeCanvas/UnlockPopUp"));
    EXPECT_FALSE(Shown("WardrobeCanvas/SkinsGirl1/Skin2/LockMark"));
    Click("WardrobeCanvas/UnlockPopUp/Panel/OK");
    EXPECT_FALSE(Shown("WardrobeCanvas/UnlockPopUp"));
    EXPECT_TRUE(Shown("WardrobeCanvas/Play"));

    // Nothing left for girl 2: the offer of a coin video, and without adverts the notice.
    Click("WardrobeCanvas/Girl2Portrait");
    EXPECT_TRUE(Shown("Environment/Girl2"));
    Click("WardrobeCanvas/BuyWithCoins");
    ASSERT_TRUE(Shown("WardrobeCanvas/NotEnoughCoins"));
    Click("WardrobeCanvas/NotEnoughCoins/Panel/WatchVideo");
    EXPECT_FALSE(Shown("WardrobeCanvas/NotEnoughCoins"));
    EXPECT_TRUE(Shown("WardrobeCanvas/VideoNoAvailable"));
    Click("WardrobeCanvas/VideoNoAvailable/Panel/OK");
    EXPECT_FALSE(Shown("WardrobeCanvas/VideoNoAvailable"));
}

TEST_F(InAppurchaseSceneTest, PlayWaitsBehindThePanelThenOpensTheLevelSelector) {
    engine.scenes().AddScene("LevelSelector",
                             R"({ "scene": "LevelSelector", "objects": [ { "name": "X" } ] })");
    ASSERT_TRUE(engine.LoadSceneNow("SplashScreen")) << engine.lastLoadError();  // the wait panel
    Open();
    Click("WardrobeCanvas/Play");
    // Brackets the delay: still here at 2.9 seconds, gone by 3.1.
    Run(2.9);
    EXPECT_EQ(engine.activeSceneName(), "InAppurchase");
    Run(0.2);
    EXPECT_EQ(engine.activeSceneName(), "LevelSelector");
}

TEST_F(InAppurchaseSceneTest, BackReturnsToTheMainMenu) {
    Open();
    Click("WardrobeCanvas/Back");
    Step();
    EXPECT_EQ(engine.activeSceneName(), "MainMenu");
}

}  // namespace
}  // namespace wf::test
