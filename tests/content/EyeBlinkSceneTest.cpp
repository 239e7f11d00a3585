// The level scene's eye blink as other components start it: the lids close over the screen, the
// caption shows in the dark, the lids open, and the main camera is on again afterwards.
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "levels/GameManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

class EyeBlinkSceneTest : public EngineTest {};

TEST_F(EyeBlinkSceneTest, TwoBlinksWithTheirCaptionsOverTheLevel) {
    engine.settings().SetInt(Keys::Introduction, 1);
    engine.settings().SetInt(Keys::Level, 27);
    ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
    Step();
    GameManager* gm = GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    // The level's opening first, then its instructions' OK.
    for (int i = 0; i < 200 && !gm->OkButton->activeInHierarchy(); ++i) Run(0.1);
    gm->StartOk();
    Run(2);
    GameObject* blink = Obj("EyeBlinkCanvas/EyeCutScene");
    ASSERT_EQ(gm->EyeCutScene.get(), blink);
    auto* upper = Obj("EyeBlinkCanvas/EyeCutScene/UpperLid")->GetComponent<Image>();
    GameObject* caption = Obj("EyeBlinkCanvas/EyeCutScene/Caption");

    for (const std::string statement : {"Bath Time...", "Getting Ready for Work..."}) {
        gm->EyeBlinkCutScene(statement, 2);
        Run(2);
        EXPECT_EQ(upper->fillAmount, 1) << statement;
        Run(1.5);
        EXPECT_TRUE(caption->activeSelf()) << statement;
        EXPECT_EQ(caption->GetComponent<Text>()->text, statement);
        Run(3.5);
        EXPECT_TRUE(blink->activeSelf()) << statement;  // 7 s: the lids are nearly open
        EXPECT_LT(upper->fillAmount, 0.3f);
        Run(0.6);
        EXPECT_FALSE(blink->activeSelf()) << statement;
        EXPECT_TRUE(gm->MainCamera->activeSelf());
    }
}

}  // namespace
}  // namespace wf::test
