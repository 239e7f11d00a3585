/*
 * Checks the coin wallet, whose balance is a static that outlives scenes, with a copy in the
 * settings store. Paying changes the static at once, and a live wallet writes it to the store in
 * its frame. Where a test calls Step, or leaves it out, therefore decides whether a load or a wipe
 * comes before or after that write. A newly loaded wallet takes the stored balance, unless there
 * is none or a payment is still waiting to be stored.
 */
#include "progress/ScoreManager.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// A wallet wired to every text it can show.
const char* kWalletScene = R"({ "scene": "Shop", "objects": [
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Coin", "id": "coin", "components": [ { "type": "Text" } ] },
        { "name": "Total", "id": "t1", "components": [ { "type": "Text" } ] },
        { "name": "Total2", "id": "t2", "components": [ { "type": "Text" } ] },
        { "name": "Total3", "id": "t3", "components": [ { "type": "Text" } ] },
        { "name": "Won", "id": "won", "components": [ { "type": "Text", "text": "?" } ] },
        { "name": "Mode", "id": "mode", "components": [ { "type": "Text", "text": "?" } ] } ] },
    { "name": "Wallet", "components": [ { "type": "ScoreManager", "CoinText": "@coin:Text",
        "Totalcoins": "@t1:Text", "Totalcoins2": "@t2:Text", "Totalcoins3": "@t3:Text",
        "TotalcoinsLevelcomple": "@won:Text", "Totalcoinsmodecomple": "@mode:Text" } ] } ] })";

// Loading this removes the live wallet, as the scene has none of its own.
const char* kNoWalletScene = R"({ "scene": "Quiet", "objects": [ { "name": "Nothing" } ] })";

class ScoreManagerTest : public EngineTest {
protected:
    void LoadShop() { LoadInline("Shop", kWalletScene); }
    std::string TextAt(const std::string& path) {
        return Obj("Canvas/" + path)->GetComponent<Text>()->text;
    }
    // Balances can go below zero, so the value for a missing key is a number that no test arrives
    // at.
    int Stored() { return engine.settings().GetInt(Keys::TotalCoins, -999); }
};

TEST_F(ScoreManagerTest, FreshInstallStartsAtZeroAndAPaymentIsStoredByTheNextFrame) {
    LoadShop();
    ASSERT_TRUE(ScoreManager::instance);
    EXPECT_FALSE(engine.settings().HasKey(Keys::TotalCoins));
    EXPECT_EQ(ScoreManager::TotalCoins, 0);
    ScoreManager::instance->AddPoints(100);
    // The amount shows at once, while the three totals are read only after the frame that also
    // stores the balance.
    EXPECT_EQ(TextAt("Coin"), "100");
    EXPECT_FALSE(engine.settings().HasKey(Keys::TotalCoins)) << "only the frame's write stores";
    Step();
    EXPECT_EQ(Stored(), 100);
    for (const char* t : {"Total", "Total2", "Total3"}) EXPECT_EQ(TextAt(t), "100") << t;
    EXPECT_EQ(TextAt("Won"), "0") << "set once, at creation";
}

TEST_F(ScoreManagerTest, ANewWalletLoadsTheStoredBalance) {
    // Set directly and not through AddPoints, so it doesn't count as a payment waiting to be
    // stored, and the 5000 replaces it.
    ScoreManager::TotalCoins = 300;
    engine.settings().SetInt(Keys::TotalCoins, 5000);
    LoadShop();
    EXPECT_EQ(ScoreManager::TotalCoins, 5000);
    for (const char* t : {"Total", "Total2", "Won", "Mode"}) EXPECT_EQ(TextAt(t), "5000") << t;
}

TEST_F(ScoreManagerTest, WithoutAStoredBalanceANewWalletKeepsTheOneInMemory) {
    engine.settings().SetInt(Keys::TotalCoins, 300);
    LoadShop();
    Step();
    // Erases the store but not the balance in memory, which leaves the static as the only copy of
    // the 300.
    ScoreManager::instance->reset();
    LoadShop();  // the next scene arrives before the old wallet could write again
    EXPECT_EQ(ScoreManager::TotalCoins, 300);
    for (const char* t : {"Total", "Total2", "Won", "Mode"}) EXPECT_EQ(TextAt(t), "300") << t;
    Step();
    EXPECT_EQ(Stored(), 300);
}

TEST_F(ScoreManagerTest, DeductionsAreNotCheckedAndShowTheAmount) {
    engine.settings().SetInt(Keys::TotalCoins, 100);
    LoadShop();
    ScoreManager::instance->Subpoint(250);
    // Coins holds the size of the last movement without a sign, while the balance goes to 100 -
    // 250 = -150.
    EXPECT_EQ(ScoreManager::Coins, 250);
    EXPECT_EQ(TextAt("Coin"), "250");
    Step();
    EXPECT_EQ(Stored(), -150);
}

TEST_F(ScoreManagerTest, ALiveWalletWritesTheBalanceBackAfterADeleteAll) {
    LoadShop();
    ScoreManager::instance->AddPoints(700);
    engine.settings().SetInt(Keys::SavedLevel, 9);
    Step();
    ScoreManager::instance->reset();
    EXPECT_TRUE(engine.settings().All().empty());
    // One frame is enough for the live wallet to put its own key back, and that key alone.
    Step();
    EXPECT_EQ(Stored(), 700);
    EXPECT_EQ(engine.settings().GetInt(Keys::SavedLevel), 0) << "the rest stays erased";
    EXPECT_EQ(engine.settings().All().size(), 1u);
}

TEST_F(ScoreManagerTest, CoinsPaidWhileNoWalletIsLiveAreStoredOnceOneIs) {
    engine.settings().SetInt(Keys::TotalCoins, 1000);
    LoadShop();
    Step();
    LoadInline("Quiet", kNoWalletScene);
    ASSERT_TRUE(ScoreManager::instance) << "a stand-in takes the gone wallet's place";
    ScoreManager::instance->AddPoints(250);
    Step(3);
    EXPECT_EQ(ScoreManager::TotalCoins, 1250);
    EXPECT_EQ(Stored(), 1000) << "no live wallet, no write";

    LoadShop();
    EXPECT_EQ(ScoreManager::TotalCoins, 1250) << "reloading the store keeps the payment";
    Step();
    EXPECT_EQ(Stored(), 1250);
}

TEST_F(ScoreManagerTest, APaymentInTheFrameOfASceneChangeIsNotLost) {
    engine.settings().SetInt(Keys::TotalCoins, 1000);
    LoadShop();
    Step();
    // Paid after the frame's write, and the next scene arrives before another one.
    ScoreManager::instance->AddPoints(40);
    engine.LoadScene("Shop");
    Step();
    // The store still held 1000 when the new wallet arrived. Taking that number would have lost
    // the 40.
    EXPECT_EQ(ScoreManager::TotalCoins, 1040);
    EXPECT_EQ(Stored(), 1040);
}

}  // namespace
}  // namespace wf::test
