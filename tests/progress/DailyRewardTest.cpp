/*
 * Plays the daily gift through whole visits to the menu: the device's clock is set, the scene is
 * loaded afresh, the wait before the check runs out, and then buttons and panels are read as the
 * player would find them. NextDay holds the day of the year from which a gift is due, and
 * CollectedDay counts the gifts taken in the current round of seven. Both live in the settings
 * store, so they carry over from one load to the next while the scene's objects are replaced.
 */
#include "progress/DailyReward.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Indexed by the number of gifts already taken: with CollectedDay at 2 the third button is due,
// and it pays 1000.
constexpr int kCoins[] = {200, 500, 1000, 1200, 1500, 1800, 2000};

// The menu with a wallet and the gift's panels. Day 1's button comes with a stale collection
// call (of gift 3) that the check must replace, beside its click sound.
std::string MenuScene() {
    // Filled side by side, so that the reference to a day's button sits at the same index as the
    // button itself.
    std::string buttons, refs;
    for (int d = 0; d < 7; ++d) {
        std::string calls = R"({ "target": "@reward:DailyReward", "op": "ButtonClickSound" })";
        if (d == 0)
            calls += R"(, { "target": "@reward:DailyReward", "op": "CollectReward", "arg": 3 })";
        // Doubled braces come out of fmt as single ones. The leading slot takes the separating
        // comma, which is empty for day 0 so that the array doesn't start with one.
        buttons += fmt::format(R"({}{{ "name": "Day{}", "id": "day{}", "components": [
            {{ "type": "Image" }}, {{ "type": "Button", "onClick": [ {} ] }} ] }})",
                               d ? ", " : "", d + 1, d + 1, calls);
        refs += fmt::format(R"({}"@day{}:Button")", d ? ", " : "", d + 1);
    }
    // The two plain slots are filled in order: the buttons become children of RewardsPanel, the
    // references become dayRewardButton. Swapping the arguments would break both.
    return fmt::format(R"({{ "scene": "Menu", "objects": [
        {{ "name": "Canvas", "components": [ {{ "type": "Canvas" }} ], "children": [
            {{ "name": "MainMenuPanel", "id": "menu" }},
            {{ "name": "BlackPanel", "id": "black", "active": false,
               "components": [ {{ "type": "Image" }} ] }},
            {{ "name": "RewardsPanel", "id": "rewards", "active": false,
               "components": [ {{ "type": "Image" }} ], "children": [ {} ] }},
            {{ "name": "Collected", "id": "collected", "active": false,
               "components": [ {{ "type": "Image" }} ], "children": [
                {{ "name": "CoinsText", "id": "coins", "components": [ {{ "type": "Text" }} ] }} ] }} ] }},
        {{ "name": "Wallet", "components": [ {{ "type": "ScoreManager" }} ] }},
        {{ "name": "Reward", "id": "reward", "components": [
            {{ "type": "AudioSource", "playOnAwake": false }},
            {{ "type": "DailyReward", "_WaitBeforeActivating": 1, "RewardsPanel": "@rewards:Image",
               "BlackPanel": "@black:Image", "MainMenuPanel": "@menu",
               "RewardCollectedPanel": "@collected:Image", "dayRewardButton": [ {} ],
               "CoinsText": "@coins:Text", "ButonClick": "click" }} ] }} ] }})",
                       buttons, refs);
}

class DailyRewardTest : public EngineTest {
protected:
    // Opens the menu on `date` and waits past the check.
    void OpenMenuOn(const char* date) {
        // The date has to be in place before the check runs, a second after the load.
        ASSERT_TRUE(engine.device().SetLocalTime(date));
        LoadInline("Menu", MenuScene());
        // The scene waits 1 second before its check, so this leaves 0.2 to spare.
        Run(1.2);
    }
    bool Shown(const char* path) { return Obj(path)->activeInHierarchy(); }
    Button* Day(int d) {
        return Obj(fmt::format("Canvas/RewardsPanel/Day{}", d + 1))->GetComponent<Button>();
    }
    // The index of the one day button that can be pressed, -1 for none; fails if more can.
    int Offered() {
        // The scan doesn't stop at the first usable button, since a second one has to be noticed
        // too.
        int offered = -1;
        for (int d = 0; d < 7; ++d) {
            if (!EventSystem::CanClick(*Day(d))) continue;
            EXPECT_EQ(offered, -1) << "day " << d + 1 << " is usable as well";
            offered = d;
        }
        // The gift and the main menu exclude each other, so each call also checks that the panels
        // agree with the buttons.
        if (offered >= 0) {
            EXPECT_TRUE(Shown("Canvas/BlackPanel"));
            EXPECT_FALSE(Shown("Canvas/MainMenuPanel"));
        } else {
            EXPECT_FALSE(Shown("Canvas/RewardsPanel"));
            EXPECT_TRUE(Shown("Canvas/MainMenuPanel"));
        }
        return offered;
    }
    // Collects the offered gift and closes the panel; the coins it paid.
    int Collect() {
        // TotalCoins is static and may hold coins from earlier visits, so the payment is taken as
        // a difference.
        const int before = ScoreManager::TotalCoins;
        const int d = Offered();
        EXPECT_GE(d, 0) << "no gift offered";
        if (d < 0) return 0;
        EXPECT_TRUE(EventSystem::ClickButton(*Day(d)));
        EXPECT_TRUE(Shown("Canvas/Collected"));
        EXPECT_FALSE(Shown("Canvas/RewardsPanel"));
        Obj("Reward")->GetComponent<DailyReward>()->okayButton();
        EXPECT_FALSE(Shown("Canvas/BlackPanel"));
        EXPECT_FALSE(Shown("Canvas/Collected"));
        EXPECT_TRUE(Shown("Canvas/MainMenuPanel"));
        return ScoreManager::TotalCoins - before;
    }
    // The default of -1 tells a key that was never stored from a stored 0.
    int Stored(const char* key) { return engine.settings().GetInt(key, -1); }
};

TEST_F(DailyRewardTest, FirstStartOffersTheFirstGiftAfterTheWait) {
    ASSERT_TRUE(engine.device().SetLocalTime("2027-03-01T09:00:00"));
    LoadInline("Menu", MenuScene());
    // 0.9 and then 0.3 seconds fall on either side of the 1 second wait.
    Run(0.9);
    EXPECT_FALSE(Shown("Canvas/RewardsPanel")) << "not before _WaitBeforeActivating";
    Run(0.3);
    // 1 March 2027 is day 31 + 28 + 1 = 60. On a first start the check stores today as the due
    // day, and collecting moves it to 61.
    EXPECT_EQ(Stored(Keys::NextDay), 60);
    EXPECT_EQ(Offered(), 0);
    ASSERT_TRUE(EventSystem::ClickButton(*Day(0)));
    EXPECT_EQ(ScoreManager::TotalCoins, 200);
    EXPECT_EQ(Obj("Canvas/Collected/CoinsText")->GetComponent<Text>()->text,
              "You have Got 200 Coins");
    EXPECT_EQ(Stored(Keys::NextDay), 61);
    EXPECT_EQ(Stored(Keys::CollectedDay), 1);
    // The gift's own keys are stored by the click, but the coins reach the store with the wallet's
    // next frame.
    Step();
    EXPECT_EQ(Stored(Keys::TotalCoins), 200);
}

TEST_F(DailyRewardTest, OnlyTheDueButtonCanBePressedAndItPaysItsOwnGiftOnce) {
    OpenMenuOn("2027-03-01T09:00:00");
    ASSERT_EQ(Offered(), 0);
    std::string why;
    // Day 2's button is on the open panel but isn't due, so the click is refused with a reason and
    // pays nothing.
    EXPECT_FALSE(EventSystem::ClickButton(*Day(1), &why));
    EXPECT_NE(why.find("not interactable"), std::string::npos) << why;
    EXPECT_EQ(ScoreManager::TotalCoins, 0);
    // The scene's click sound stays; the stale collection call is replaced by today's.
    EXPECT_EQ(
        Day(0)->onClick.BoundOperations(),
        (std::vector<std::string>{"DailyReward.ButtonClickSound", "DailyReward.CollectReward"}));
    ASSERT_TRUE(EventSystem::ClickButton(*Day(0)));
    EXPECT_EQ(ScoreManager::TotalCoins, 200);
    EXPECT_FALSE(EventSystem::ClickButton(*Day(0))) << "its panel is gone";
    EXPECT_EQ(ScoreManager::TotalCoins, 200);
    // Two clicks on day 1 leave one sound, as the refused one plays nothing.
    const auto& plays = Obj("Reward")->GetComponent<AudioSource>()->plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "click");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
}

TEST_F(DailyRewardTest, ClickSoundIsSilentWhenSoundsAreOff) {
    // The key works the other way round from its name: 1 turns sounds off, and the 0 of a fresh
    // store leaves them on.
    engine.settings().SetInt(Keys::Sound, 1);
    OpenMenuOn("2027-03-01T09:00:00");
    ASSERT_TRUE(EventSystem::ClickButton(*Day(0)));
    EXPECT_TRUE(Obj("Reward")->GetComponent<AudioSource>()->plays().empty());
}

TEST_F(DailyRewardTest, OneGiftADayThroughTheCycleAndMissedDaysCostNothing) {
    OpenMenuOn("2027-03-01T09:00:00");
    EXPECT_EQ(Collect(), 200);
    // The same date at a later hour is still day 60, one short of the due day 61.
    OpenMenuOn("2027-03-01T21:00:00");
    EXPECT_EQ(Offered(), -1) << "not twice the same day";
    // Later gifts on later days, some days apart.
    const char* days[] = {"2027-03-02", "2027-03-03", "2027-03-10",
                          "2027-04-01", "2027-04-02", "2027-06-30"};
    // Gift g is fetched on days[g - 1], as gift 0 is already taken. For g = 3, 10 March is day 69
    // and the gift was due from day 63, yet it is still the fourth one, 1200.
    for (int g = 1; g < 7; ++g) {
        SCOPED_TRACE(days[g - 1]);
        OpenMenuOn(days[g - 1]);
        EXPECT_EQ(Collect(), kCoins[g]);
    }
    EXPECT_EQ(Obj("Canvas/Collected/CoinsText")->GetComponent<Text>()->text,
              "You have Got 2000 Coins");
    // The count stays at 7 after the last gift. It is the check on the next visit that sets it
    // back to 0.
    EXPECT_EQ(Stored(Keys::CollectedDay), 7);
    OpenMenuOn("2027-07-01");
    EXPECT_EQ(Stored(Keys::CollectedDay), 0) << "a new cycle";
    EXPECT_EQ(Collect(), 200);
}

TEST_F(DailyRewardTest, ClosingWithoutCollectingOffersTheSameGiftNextTime) {
    engine.settings().SetInt(Keys::CollectedDay, 2);
    engine.settings().SetInt(Keys::NextDay, 60);
    // 5 March is day 64, past the due day 60. The check offers the gift but leaves both numbers
    // alone, since it is collecting that moves them.
    OpenMenuOn("2027-03-05");
    EXPECT_EQ(Offered(), 2);
    OpenMenuOn("2027-03-05T18:00:00");  // the menu again, nothing collected
    EXPECT_EQ(Stored(Keys::CollectedDay), 2);
    EXPECT_EQ(Stored(Keys::NextDay), 60);
    EXPECT_EQ(Offered(), 2);
}

// A due day one ahead of today withholds the gift. The first three cases are 365, 366 and 355 days
// ahead, which can only be a due day left from the year before, so the gift is offered.
TEST_F(DailyRewardTest, TheTurnOfTheYearDoesNotWithholdTheGift) {
    struct Case {
        const char* what;
        int nextDay, collected;
        const char* date;
        int offered;
    } cases[] = {
        {"collected on the year's last day", 366, 4, "2028-01-01", 4},
        {"collected on a leap year's last day", 367, 1, "2029-01-01", 1},
        {"due on day 360, back on the next year's day 5", 360, 3, "2028-01-05", 3},
        {"due on day 360, back on day 359 of that year", 360, 3, "2027-12-25", -1},
        {"collected today, day 5", 6, 5, "2028-01-05", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.settings().SetInt(Keys::NextDay, c.nextDay);
        engine.settings().SetInt(Keys::CollectedDay, c.collected);
        OpenMenuOn(c.date);
        EXPECT_EQ(Offered(), c.offered);
    }
}

TEST_F(DailyRewardTest, CollectingAcrossTheTurnOfTheYear) {
    OpenMenuOn("2027-12-31T23:00:00");
    EXPECT_EQ(Collect(), 200);
    // 31 December 2027 is day 365, so 366 is stored. Taken literally, that would hold the gift
    // back until the last day of 2028, a leap year.
    EXPECT_EQ(Stored(Keys::NextDay), 366);
    OpenMenuOn("2028-01-05");
    EXPECT_EQ(Collect(), 500);
    EXPECT_EQ(Stored(Keys::NextDay), 6);
    OpenMenuOn("2028-01-05T20:00:00");
    EXPECT_EQ(Offered(), -1);
}

}  // namespace
}  // namespace wf::test
