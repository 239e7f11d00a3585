// The splash screen: the filling bar and where it hands over to.
#include "menus/LoadingCanvas.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/SettingsStore.h"
#include "menus/LiveAds.h"
#include "platform/GameConfig.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

class LoadingCanvasTest : public EngineTest {
protected:
    LoadingCanvasTest() {
        // Both possible destinations are registered, so a hand-over to the wrong one shows up as a
        // wrong scene name rather than a failed load.
        for (const char* name : {"MainMenu", "MainScene"}) {
            engine.scenes().AddScene(name, std::string(R"({ "scene": ")") + name +
                                               R"(", "objects": [ { "name": "X" } ] })");
        }
    }
    // The flag is written into the scene text, so it is already set when the component starts. The
    // bar is authored half full and the music inactive, so an emptied bar or playing music must be
    // the splash's doing.
    void LoadSplash(bool loadDone = false) {
        LoadInline("Splash", std::string(R"({ "scene": "Splash", "objects": [
            { "name": "Canvas", "id": "canvas", "components": [
                { "type": "Canvas" },
                { "type": "LoadingCanvas", "FillImage": "@fill:Image", "Music": "@music",
                  "loadDone": )") +
                                 (loadDone ? "true" : "false") + R"( } ],
              "children": [ { "name": "Fill", "id": "fill",
                              "components": [ { "type": "Image", "fillAmount": 0.5 } ] } ] },
            { "name": "Music", "id": "music", "active": false } ] })");
        // The pointer belongs to the scene just loaded, so use it only until the splash hands
        // over.
        splash = Obj("Canvas")->GetComponent<LoadingCanvas>();
    }
    float Fill() { return Obj("Canvas/Fill")->GetComponent<Image>()->fillAmount; }

    LoadingCanvas* splash = nullptr;
};

TEST_F(LoadingCanvasTest, BarFillsInAboutFourteenSecondsThenTheSplashHandsOver) {
    LoadSplash();
    // Time is slowed beforehand to show that the splash puts the scale back to 1; at half speed
    // the bar would take twice as long.
    Time::SetTimeScale(0.5f);
    Step();
    EXPECT_LT(Fill(), 0.001f);  // starts empty
    EXPECT_EQ(Time::timeScale(), 1);
    Run(7);
    EXPECT_NEAR(Fill(), 0.5f, 0.01f);
    // About 14.2 seconds have now passed and the bar is not yet full; the further 0.2 takes it
    // over the edge. The store is fresh, so the splash goes to the same scene as with Introduction
    // at 0.
    Run(7.2);
    EXPECT_LT(Fill(), 1);
    EXPECT_EQ(engine.activeSceneName(), "Splash");
    Run(0.2);
    EXPECT_EQ(engine.activeSceneName(), "MainScene");
}

TEST_F(LoadingCanvasTest, LoadDoneHoldsTheBar) {
    LoadSplash(true);
    // Twenty seconds is well past the normal hand-over. The bar is still emptied from its authored
    // 0.5, but then does not move.
    Run(20);
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(engine.activeSceneName(), "Splash");
}

struct HandOverCase {
    int introduction;
    const char* scene;
    bool appOpenAd;
};

class SplashHandOverTest : public LoadingCanvasTest,
                           public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(SplashHandOverTest, OpensTheStoryFirstAndTheMenuAfterAnAppOpenAdvert) {
    const HandOverCase c = GetParam();
    // The ads come first because starting them loads another scene. An advert is ready in both
    // cases, so its absence in one is the splash's choice and not a lack of adverts.
    adnet::AdSimulation& sim = StartLiveAds(engine);
    engine.settings().SetInt("Introduction", c.introduction);
    LoadSplash();
    Step();
    // Calling the hand-over directly skips the wait for the bar. Music and advert are checked at
    // once, but the scene changes only with the next Step.
    splash->OpenPolicy();
    EXPECT_TRUE(Obj("Music")->activeSelf());
    EXPECT_EQ(ShownFormat(sim, "app-open"), c.appOpenAd);
    Step();
    EXPECT_EQ(engine.activeSceneName(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(Introduction, SplashHandOverTest,
                         ::testing::Values(HandOverCase{0, "MainScene", false},
                                           HandOverCase{1, "MainMenu", true}));

TEST_F(LoadingCanvasTest, PrivacyPolicyOpensItsPage) {
    LoadSplash();
    splash->ReadPrivacyPolicy();
    // The device records what it was asked to open, so the test can check for exactly one request
    // and its address.
    ASSERT_EQ(engine.device().opened().size(), 1u);
    EXPECT_EQ(engine.device().opened()[0].kind, "url");
    EXPECT_EQ(engine.device().opened()[0].text, GameConfig::kPrivacyPolicyUrl);
}

}  // namespace
}  // namespace wf::test
