/*
 * Checks how winning a level moves the two stored level numbers, and that a store nobody has
 * written to reads zero for the progress keys. Each table row wipes the store, seeds the highest
 * level, makes one UpdateLevel call and reads both numbers back, so a row doesn't depend on the
 * one before it.
 */
#include "progress/CLProgress.h"

#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "progress/PlayerData.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

class CLProgressTest : public EngineTest {
protected:
    CLProgress* Writer() { return engine.CreateObject("GameManager")->AddComponent<CLProgress>(); }
    SettingsStore& store() { return engine.settings(); }
};

struct LevelCase {
    const char* what;
    // 0 leaves the key unset instead of storing a zero, which is what makes the first row a fresh
    // store.
    int savedBefore;
    int played;
    // With 10 saved, replaying 3 stores level 4 but leaves 10 alone, because 4 is lower.
    int level, saved;  // stored afterwards
};

TEST_F(CLProgressTest, StoresTheNextLevelAndOnlyEverRaisesTheHighest) {
    const LevelCase cases[] = {
        {"first win of a fresh store", 0, 0, 1, 1},
        {"winning the highest open level", 5, 5, 6, 6},
        {"replaying an old level", 10, 3, 4, 10},
        {"the last level", 31, 31, 32, 32},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.what);
        store().DeleteAll();
        if (c.savedBefore) store().SetInt(Keys::SavedLevel, c.savedBefore);
        Writer()->UpdateLevel(Keys::Level, c.played);
        EXPECT_EQ(store().GetInt(Keys::Level), c.level);
        EXPECT_EQ(store().GetInt(PlayerData::Levels), c.saved);
    }
}

TEST_F(CLProgressTest, FreshStoreReadsEveryProgressKeyAsZero) {
    // No default is passed to GetInt, so an absent key has to come back as 0 by itself.
    for (const char* key : {Keys::Level, Keys::SavedLevel, Keys::Introduction, Keys::TutroilValue,
                            Keys::Music, Keys::Sound})
        EXPECT_EQ(store().GetInt(key), 0) << key;
    EXPECT_EQ(PlayerData::Levels, "SavedLevel");
    EXPECT_EQ(PlayerData::Introduction(), 0);
    PlayerData::SetIntroduction(1);
    EXPECT_EQ(store().GetInt("Introduction"), 1);
    EXPECT_EQ(PlayerData::Introduction(), 1);
}

}  // namespace
}  // namespace wf::test
