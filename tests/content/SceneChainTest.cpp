// The real splash, loading and level scenes, and the chain between them.
#include <string>

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "levels/GameManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

class SceneChainTest : public EngineTest {
protected:
    // A path that finds no object counts as not shown, so a false answer means either missing or
    // switched off. The whole chain of parents must be active too.
    bool Shown(const std::string& path) {
        GameObject* o = Obj(path);
        return o && o->activeInHierarchy();
    }
    int LevelsShown() {
        int on = 0;
        // Numbers below ten are padded to match the root names: n = 5 asks for "Level05", n = 12
        // for "Level12".
        for (int n = 0; n < GameManager::kLevelCount; ++n)
            on += Shown(n < 10 ? "Level0" + std::to_string(n) : "Level" + std::to_string(n));
        return on;
    }
};

TEST_F(SceneChainTest, EverySceneOfTheChainLoads) {
    // The trace names the scene in a failure, and EXPECT rather than ASSERT lets the remaining
    // scenes be tried after one fails.
    for (const char* scene : {"SplashScreen", "Loading", "MainScene"}) {
        SCOPED_TRACE(scene);
        EXPECT_TRUE(engine.LoadSceneNow(scene)) << engine.lastLoadError();
    }
}

TEST_F(SceneChainTest, FirstRunGoesFromTheSplashStraightToTheStory) {
    ASSERT_TRUE(engine.LoadSceneNow("SplashScreen")) << engine.lastLoadError();
    Run(14.5);
    ASSERT_EQ(engine.activeSceneName(), "MainScene");
    Step();
    EXPECT_TRUE(Shown("StoryScene"));
    EXPECT_EQ(LevelsShown(), 0);
    EXPECT_TRUE(Shown("Girl1"));
    EXPECT_FALSE(Shown("Girl2"));
    EXPECT_TRUE(Obj("PopupCanvas/Loose/SkipLevel")->GetComponent<Button>()->interactable);
}

// The two stored values steer the chain: the introduction marked as seen keeps the story off, and
// level 5 must be the only level root switched on.
TEST_F(SceneChainTest, LoadingOpensTheStoredLevelAndOkStartsIt) {
    engine.settings().SetInt(Keys::Introduction, 1);
    engine.settings().SetInt(Keys::Level, 5);
    ASSERT_TRUE(engine.LoadSceneNow("Loading")) << engine.lastLoadError();
    Run(1.2);
    ASSERT_EQ(engine.activeSceneName(), "MainScene");
    EXPECT_TRUE(log.Contains("loading is complete"));
    Step();
    EXPECT_EQ(LevelsShown(), 1);
    EXPECT_TRUE(Shown("Level05"));
    EXPECT_FALSE(Shown("StoryScene"));
    const vec3 start = Obj("Level05/Start")->transform().position();
    EXPECT_NEAR(glm::distance(Obj("Girl1")->transform().position(), start), 0, 1e-4);

    GameManager* gm = GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    gm->LevelInstructions();
    // Ten seconds must cover the typing of the whole statement, since the text is compared with
    // the level's full LevelInfo and a half-typed one would fail.
    Run(10);
    EXPECT_EQ(Obj("PopupCanvas/Instruction/StatementText")->GetComponent<Text>()->text,
              gm->levels[5].LevelInfo);
    EXPECT_EQ(Time::timeScale(), 0);
    std::string why;
    ASSERT_TRUE(EventSystem::ClickButton(
        *Obj("PopupCanvas/Instruction/OkButton")->GetComponent<Button>(), &why))
        << why;
    // No frame is stepped after the click, so these checks require the button's handler to restart
    // time, hide the popups and tag the girl before ClickButton returns.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown("PopupCanvas"));
    EXPECT_TRUE(Shown("GameCanvas/PauseButton"));
    EXPECT_TRUE(Shown("GameCanvas/Controls"));
    EXPECT_EQ(Obj("Girl1")->tag, "Player");
}

}  // namespace
}  // namespace wf::test
