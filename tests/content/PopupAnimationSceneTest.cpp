// The level scene's popups come in with the interface kit: the pause popup grows and types its
// title while time stands still, the win popup's buttons fly in one after another and its coin
// fades in, and the fail popup's hint fades in after its title.
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "levels/GameManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

class PopupAnimationSceneTest : public EngineTest {
protected:
    void SetUp() override {
        engine.settings().SetInt(Keys::Introduction, 1);
        engine.settings().SetInt(Keys::Level, 3);
        ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
        Step();
        gm = GameManager::Instance;
        ASSERT_NE(gm, nullptr);
        gm->StartOk();
        Run(2);
    }
    GameManager* gm = nullptr;
};

TEST_F(PopupAnimationSceneTest, ThePausePopupGrowsAndTypesItsTitleWhileTimeStandsStill) {
    gm->PauseMenu();
    ASSERT_EQ(Time::timeScale(), 0);
    GameObject* pause = Obj("PopupCanvas/Pause");
    const Text* title = Obj("PopupCanvas/Pause/Title")->GetComponent<Text>();
    EXPECT_EQ(pause->transform().localScale.x, 0);
    Run(0.2);
    EXPECT_GT(pause->transform().localScale.x, 0.5f);
    EXPECT_EQ(title->text, "");  // its typing waits for the popup
    Run(0.8);
    EXPECT_EQ(pause->transform().localScale, vec3(1));
    EXPECT_EQ(title->text, "Paused");
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(PopupAnimationSceneTest, TheWinPopupsButtonsFlyInOneAfterAnother) {
    gm->LevelComplete();
    GameObject* win = Obj("PopupCanvas/Win");
    for (int i = 0; i < 600 && !win->activeInHierarchy(); ++i) Step();
    ASSERT_TRUE(win->activeInHierarchy());
    auto y = [&](const char* name) {
        return Obj(std::string("PopupCanvas/Win/") + name)
            ->GetComponent<RectTransform>()
            ->anchoredPosition.y;
    };
    Run(0.5);
    EXPECT_GT(y("DoubleCoins"), -100);  // arriving at -90
    EXPECT_LT(y("MoreGames"), -300);    // still below the screen
    Run(1);
    EXPECT_FLOAT_EQ(y("DoubleCoins"), -90);
    EXPECT_FLOAT_EQ(y("Next"), -90);
    EXPECT_FLOAT_EQ(y("MoreGames"), -180);
    EXPECT_FLOAT_EQ(Obj("PopupCanvas/Win/CoinIcon")->GetComponent<Image>()->color.a, 1)
        << "the coin has faded in";
}

TEST_F(PopupAnimationSceneTest, TheFailPopupsHintFadesInWhileTimeStandsStill) {
    gm->failLevel();
    GameObject* loose = Obj("PopupCanvas/Loose");
    for (int i = 0; i < 600 && !loose->activeInHierarchy(); ++i) Step();
    ASSERT_TRUE(loose->activeInHierarchy());
    ASSERT_EQ(Time::timeScale(), 0);
    const Text* hint = Obj("PopupCanvas/Loose/Hint")->GetComponent<Text>();
    EXPECT_EQ(hint->color.a, 0) << "after the title";
    Run(1.5);
    EXPECT_FLOAT_EQ(hint->color.a, 1);
}

}  // namespace
}  // namespace wf::test
