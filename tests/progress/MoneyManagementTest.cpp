/*
 * Covers the money counter in two layers: the formatting by itself, and a component wired to a
 * label and an audio source. The component takes its amount from the stored game score, and its
 * changes reach the label and the store at once. Two keys are involved: SetMoney writes the game
 * score, while ChangeMoney writes the key named in the scene, "Bank".
 */
#include "progress/MoneyManagement.h"

#include <climits>

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/Input.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "progress/DeveloperMode.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

TEST(MoneyFormat, PlainUpToFiftyThenGroupsOfThree) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {50, "50"},
        {51, "51"},
        {999, "999"},
        {1000, "1,000"},
        {1234, "1,234"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {INT_MAX, "2,147,483,647"},
        {-1234, "-1234"},  // at most 50, so plain
    };
    for (auto [amount, shown] : cases) EXPECT_EQ(MoneyManagement::FormatMoney(amount), shown);
}

class MoneyManagementTest : public EngineTest {
protected:
    // The score has to be stored before the scene loads and takes its first frame, because that is
    // when the counter picks it up.
    MoneyManagementTest() {
        engine.settings().SetInt(Keys::GameScore, 1200);
        LoadInline("Counter", R"({ "scene": "Counter", "objects": [
            { "name": "Label", "id": "label", "components": [ { "type": "Text" } ] },
            { "name": "Counter", "components": [
                { "type": "AudioSource", "playOnAwake": false },
                { "type": "MoneyManagement", "totalMoneyKey": "Bank", "totalMoneyText": "@label:Text",
                  "buyClip": "click", "errorClip": "music_loop" } ] } ] })");
        Step();
        counter = Obj("Counter")->GetComponent<MoneyManagement>();
    }
    // The flag is static and outlives the engine, so it is cleared here, even after a failed
    // assertion, to keep it out of the next test.
    ~MoneyManagementTest() override { DeveloperMode::DeveloperKeys = false; }

    std::string Shown() { return Obj("Label")->GetComponent<Text>()->text; }
    // The release gets a frame of its own, so that a further press counts as a new one.
    void Press(const char* key) {
        engine.input().SetKey(key, true);
        Step();
        engine.input().SetKey(key, false);
        Step();
    }

    MoneyManagement* counter = nullptr;
};

TEST_F(MoneyManagementTest, StartsFromTheStoredScoreAndStoresEachChange) {
    EXPECT_EQ(counter->GetMoney(), 1200);
    EXPECT_EQ(Shown(), "1,200");
    // Despite its name this adds: 1200 - 1180 = 20.
    counter->SetMoney(-1180);
    EXPECT_EQ(Shown(), "20");
    EXPECT_EQ(engine.settings().GetInt(Keys::GameScore), 20);
    counter->ChangeMoney(1000);
    EXPECT_EQ(Shown(), "1,020");
    EXPECT_EQ(engine.settings().GetInt("Bank"), 1020);
    EXPECT_EQ(engine.settings().GetInt(Keys::GameScore), 20) << "ChangeMoney uses its own key";
}

TEST_F(MoneyManagementTest, PlaysTheBuySoundForZeroAndTheErrorSoundOtherwise) {
    counter->PlayAudio(0);
    counter->PlayAudio(3);
    const auto& plays = Obj("Counter")->GetComponent<AudioSource>()->plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "click");
    EXPECT_EQ(plays[1].clip, "music_loop");
}

TEST_F(MoneyManagementTest, DeveloperKeysDoNothingForPlayers) {
    // H would erase this level, so its survival shows that the key did nothing.
    engine.settings().SetInt(Keys::SavedLevel, 7);
    for (const char* key : {"H", "E", "S"}) Press(key);
    EXPECT_EQ(engine.settings().GetInt(Keys::SavedLevel), 7);
    EXPECT_FALSE(engine.settings().HasKey("Bank"));
    EXPECT_EQ(counter->GetMoney(), 1200);
}

TEST_F(MoneyManagementTest, DeveloperKeysInDeveloperMode) {
    DeveloperMode::DeveloperKeys = true;
    engine.settings().SetInt("Bank", 5);
    Press("E");
    // E adds 1,000,000 to the stored "Bank" and leaves the running amount alone, so S below still
    // counts from 1200 and adds 500.
    EXPECT_EQ(engine.settings().GetInt("Bank"), 1000005);
    Press("S");
    EXPECT_EQ(counter->GetMoney(), 1700);
    EXPECT_EQ(engine.settings().GetInt(Keys::GameScore), 1700);
    EXPECT_EQ(Shown(), "1700") << "S shows the plain number";
    Press("H");
    EXPECT_TRUE(engine.settings().All().empty());
}

}  // namespace
}  // namespace wf::test
