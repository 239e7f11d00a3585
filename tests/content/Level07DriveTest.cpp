// Level 7 played through the automation interface from a profile that has reached it: the girl
// walks into the shop to the dress racks, tries both dresses, buys the party dress with coins at
// exactly her balance and plays in it. Only inputs after the start.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/SettingsStore.h"
#include "engine/SkinnedMeshRenderer.h"
#include "progress/StoredKeys.h"
#include "support/DriveHarness.h"

namespace wf::test {
namespace {

using nlohmann::json;

class Level07Drive : public DrivenGameTest {
protected:
    void Start(int coins) {
        engine.settings().SetInt(Keys::Introduction, 1);
        engine.settings().SetInt(Keys::Level, 7);
        engine.settings().SetInt(Keys::SavedLevel, 7);
        engine.settings().SetInt(Keys::TotalCoins, coins);
        ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
    }
    bool Active(const std::string& path) {
        return Send({{"cmd", "active"}, {"path", path}})["active"];
    }
    void Click(const std::string& path) { Send({{"cmd", "click"}, {"path", path}}); }
    // Runs until the instructions' OK shows (time stops then), and presses it.
    void ConfirmInstructions() {
        for (int i = 0; i < 40 && !Active("PopupCanvas/Instruction/OkButton"); ++i) Wait(0.5);
        Click("PopupCanvas/Instruction/OkButton");
        Wait(0.5);
    }
    const Texture* Wears(size_t slot) {
        const auto& m = engine.FindByPath("Girl1")->GetComponent<SkinnedMeshRenderer>()->materials;
        return slot < m.size() && m[slot] ? m[slot]->texture : nullptr;
    }
    int Stored(const char* key) { return Send({{"cmd", "prefs"}})["prefs"].value(key, 0); }
    int Coins() { return Send({{"cmd", "get"}, {"static", "ScoreManager.TotalCoins"}})["value"]; }

    const std::string shop = "GameCanvas/DressCanvas";
};

TEST_F(Level07Drive, BuysThePartyDressWithHerLastCoinsAndPlaysInIt) {
    Start(400);
    ConfirmInstructions();
    EXPECT_FALSE(Active(shop));
    ASSERT_TRUE(WalkTo("Girl1", vec3(42.6f, 0.1f, -16.5f), 60, 0.6f));
    Wait(1.5);
    ASSERT_TRUE(Active(shop));
    EXPECT_TRUE(Active(shop + "/DressesGirl1"));
    EXPECT_FALSE(Active(shop + "/DressesGirl2"));
    EXPECT_FALSE(Active("GameCanvas/Joystick"));
    // She opens in her first dress, the school uniform, which is hers.
    EXPECT_EQ(Wears(1), Assets::Shared().FindTexture("uniform_top"));
    EXPECT_TRUE(Active(shop + "/Play"));

    Click(shop + "/DressesGirl1/Dress2");
    Wait(0.1);
    EXPECT_EQ(Wears(1), Assets::Shared().FindTexture("party_top"));
    EXPECT_EQ(Wears(2), Assets::Shared().FindTexture("party_skirt"));
    EXPECT_FALSE(Active(shop + "/Play"));
    Click(shop + "/BuyWithCoins");
    Wait(0.1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Stored("Player_1_Dress_2"), 1);
    Click(shop + "/Play");
    Wait(4);
    EXPECT_FALSE(Active(shop));
    EXPECT_TRUE(Active("PopupCanvas/Win"));
    EXPECT_EQ(Coins(), 275);
    EXPECT_EQ(Wears(1), Assets::Shared().FindTexture("party_top"));
}

TEST_F(Level07Drive, TooFewCoinsLeaveOnlyTheFreeDressToPlayIn) {
    Start(399);
    ConfirmInstructions();
    ASSERT_TRUE(WalkTo("Girl1", vec3(42.6f, 0.1f, -16.5f), 60, 0.6f));
    Wait(1.5);
    Click(shop + "/DressesGirl1/Dress2");
    Click(shop + "/BuyWithCoins");
    Wait(0.1);
    EXPECT_TRUE(Active(shop + "/NotEnoughCoins"));
    EXPECT_EQ(Coins(), 399);
    Click(shop + "/NotEnoughCoins/Close");
    Click(shop + "/DressesGirl1/Dress1");
    Click(shop + "/Play");
    Wait(4);
    EXPECT_TRUE(Active("PopupCanvas/Win"));
    EXPECT_EQ(Stored("Player_1_Dress_2"), 0);
}

}  // namespace
}  // namespace wf::test
