// The real level scene's outcome popups: each shows its buttons on top, bound to the level
// controller, and the win popup's Next goes on to the next level.
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/RectTransform.h"
#include "engine/SettingsStore.h"
#include "levels/GameManager.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Starts the real MainScene at a chosen level, opens one popup by calling the GameManager
// directly, and checks it as a pointer would meet it. Each table row pairs an opener with the
// level to run it on, the panel it should bring up, and the operations its buttons are bound to;
// one parameterised test walks the rows. A separate test follows a win on level 0 from the payment
// through the Next button to the stored progress. StartLevel has to come first in both, since it
// fills the GameManager pointer they use, and time has to run before a popup can be examined.
struct PopupCase {
    const char* name;
    int level;
    void (GameManager::*open)();
    const char* panel;
    std::vector<std::pair<const char*, const char*>> buttons;  // child name, bound operation
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PopupCase. Failures then show a name such as Win in place of a dump of the struct's bytes.
void PrintTo(const PopupCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelOutcomeSceneTest : public EngineTest {
protected:
    void StartLevel(int level) {
        // The settings go in before the load so that the scene starts with them. Both level keys
        // get the same number, so the level played is also the furthest one stored.
        engine.settings().SetInt(Keys::Introduction, 1);
        engine.settings().SetInt(Keys::Level, level);
        engine.settings().SetInt(Keys::SavedLevel, level);
        ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
        Step();
        gm = GameManager::Instance;
        ASSERT_NE(gm, nullptr);
        // Confirms the instructions by a direct call, the operation their OK button is bound to in
        // play.
        gm->StartOk();
        Run(2);  // the start view fades out
    }
    // The button a pointer pressing the middle of `path` reaches, or null.
    Button* ButtonUnder(const std::string& path) {
        // Returns whichever button wins at that point, so comparing the result with the button at
        // the path shows whether something else covers its middle. The path must name an existing
        // object, because it is dereferenced.
        return EventSystem::ButtonAt(engine, RectTransform::CanvasRectOf(*Obj(path)).center());
    }

    // Null until StartLevel has run; it points at the instance the scene created and is not owned
    // here.
    GameManager* gm = nullptr;
};

class PopupButtonsTest : public LevelOutcomeSceneTest,
                         public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupButtonsTest, AreOnTopAndBound) {
    const PopupCase c = GetParam();
    StartLevel(c.level);
    // Through std::invoke: GCC 12 sanitizers miscompile a direct ->* call on a test member here.
    std::invoke(c.open, *gm);
    // One wait serves every row, so it has to outlast the slowest opener before the panel is
    // checked.
    Run(8);
    ASSERT_TRUE(Obj(c.panel)->activeInHierarchy());
    for (const auto& [name, op] : c.buttons) {
        SCOPED_TRACE(name);
        const std::string path = std::string(c.panel) + "/" + name;
        Button* button = Obj(path)->GetComponent<Button>();
        ASSERT_NE(button, nullptr);
        std::string why;
        // The three checks catch different failures: the button may refuse clicks, be covered by
        // another one, or be bound to the wrong operation.
        EXPECT_TRUE(EventSystem::CanClick(*button, &why)) << why;
        EXPECT_EQ(ButtonUnder(path), button);
        // Compares the whole list, so a second operation bound to the same button fails as surely
        // as a wrong one.
        EXPECT_EQ(button->onClick.BoundOperations(), std::vector<std::string>{op});
    }
    // The play buttons beneath the popup cannot be reached.
    EXPECT_NE(ButtonUnder("GameCanvas/PauseButton"),
              Obj("GameCanvas/PauseButton")->GetComponent<Button>());
}

// LevelComplete appears twice: on level 0 it must open Win, and on level 31, the last, WinEnd,
// which has no Next button. No name generator is given, so GoogleTest numbers the cases by
// position, and inserting a row shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(Popups, PopupButtonsTest,
                         ::testing::Values(PopupCase{"Win",
                                                     0,
                                                     &GameManager::LevelComplete,
                                                     "PopupCanvas/Win",
                                                     {{"DoubleCoins", "GameManager.DoubleCoins"},
                                                      {"Next", "GameManager.NextLevel"},
                                                      {"Home", "GameManager.HomeSuccess"},
                                                      {"Rate", "GameManager.rateUs"},
                                                      {"MoreGames", "GameManager.MoreGames"},
                                                      {"Banner", "SuccessBanner.BannerLink"}}},
                                           PopupCase{"Lose",
                                                     0,
                                                     &GameManager::failLevel,
                                                     "PopupCanvas/Loose",
                                                     {{"Restart", "GameManager.Restart"},
                                                      {"SkipLevel", "GameManager.SkipLevel"},
                                                      {"Home", "GameManager.Home"}}},
                                           PopupCase{"Pause",
                                                     3,
                                                     &GameManager::PauseMenu,
                                                     "PopupCanvas/Pause",
                                                     {{"Resume", "GameManager.Resume"},
                                                      {"Restart", "GameManager.Restart"},
                                                      {"Home", "GameManager.Home"}}},
                                           PopupCase{"End",
                                                     31,
                                                     &GameManager::LevelComplete,
                                                     "PopupCanvas/WinEnd",
                                                     {{"Home", "GameManager.HomeSuccess"},
                                                      {"Rate", "GameManager.rateUs"},
                                                      {"MoreGames", "GameManager.MoreGames"}}},
                                           PopupCase{"Settings",
                                                     3,
                                                     &GameManager::Setting_Open,
                                                     "PopupCanvas/Settings",
                                                     {{"Close", "GameManager.Close_Setting"}}}));

TEST_F(LevelOutcomeSceneTest, WonLevelZeroPaysAndNextGoesOnToLevelOne) {
    StartLevel(0);
    // The counterpart of the popup test's last check: with no popup open, the same lookup does
    // reach the pause button.
    EXPECT_EQ(ButtonUnder("GameCanvas/PauseButton"),
              Obj("GameCanvas/PauseButton")->GetComponent<Button>());
    const int before = ScoreManager::TotalCoins;
    gm->LevelComplete();
    Run(3);
    // The reward is read from the level table, so changing the amount there does not break this
    // test.
    EXPECT_EQ(ScoreManager::TotalCoins, before + gm->levels[0].levelReward);
    EXPECT_TRUE(Obj("SuccessFailCam")->activeInHierarchy());
    EXPECT_TRUE(Obj("PopupCanvas/Win/Banner")->activeInHierarchy());
    // The payment must reach the store as well as the running total, or it would be lost at the
    // next start.
    EXPECT_EQ(engine.settings().GetInt(Keys::TotalCoins), ScoreManager::TotalCoins);

    std::string why;
    ASSERT_TRUE(
        EventSystem::ClickButton(*Obj("PopupCanvas/Win/Next")->GetComponent<Button>(), &why))
        << why;
    Step();
    EXPECT_EQ(engine.activeSceneName(), "Loading");
    // StartLevel stored 0 under both keys, so the two values of 1 can only come from the click on
    // Next.
    EXPECT_EQ(engine.settings().GetInt(Keys::Level), 1);
    EXPECT_EQ(engine.settings().GetInt(Keys::SavedLevel), 1);
}

}  // namespace
}  // namespace wf::test
