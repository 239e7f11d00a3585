/*
 * Tests the loading panel's timed wait and the success banner that links to other apps. The panel
 * tests load the shared advert objects, start a wait with ShowPanel and advance simulated time to
 * follow the bar, the canvas and the continuation. The banner tests load a fresh scene for each
 * showing, because the choice of picture is carried from one banner to the next by the static
 * BannerNo.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdLoad.h"
#include "ads/AdManager.h"
#include "ads/SuccessBanner.h"
#include "engine/Assets.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// The first scene's advert objects, as the splash scene includes them.
constexpr const char* kFirstScene = R"({ "scene": "First", "objects": [
    { "include": "shared/Ads.json" },
    { "name": "Menu" } ] })";

// The panel pointer is taken once and refers to the first panel. Canvas looks its object up by
// path on each call, so it finds whichever panel is current.
class AdLoadTest : public EngineTest {
protected:
    AdLoadTest() {
        LoadInline("First", kFirstScene);
        panel = AdLoad::Instance();
    }
    GameObject* Canvas() { return Obj("AdLoad/LoadingCanvas"); }
    float Fill() const { return panel->loadingFiller->fillAmount; }

    AdLoad* panel = nullptr;
};

TEST_F(AdLoadTest, SharedObjectsComeUpKeptAndThePanelHidden) {
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(AdManager::instance, nullptr);
    EXPECT_TRUE(panel->gameObject().dontDestroyOnLoad());
    EXPECT_TRUE(AdManager::instance->gameObject().dontDestroyOnLoad());
    ASSERT_NE(Canvas(), nullptr);
    EXPECT_FALSE(Canvas()->activeSelf());
    EXPECT_FLOAT_EQ(panel->timeBeforeLoad + panel->LoadingTime + panel->timeafterLoad, 3.0f);
}

TEST_F(AdLoadTest, OpeningTheFirstSceneAgainKeepsOneOfEach) {
    // Kept for its address alone: after the second load it is compared with the remaining roots
    // and not dereferenced.
    GameObject* oldPanel = &panel->gameObject();
    AdManager* manager = AdManager::instance;
    LoadInline("First", kFirstScene);
    Step();
    // The newer panel replaces the older; the older manager stays and the newer goes.
    EXPECT_NE(AdLoad::Instance(), panel);
    EXPECT_EQ(engine.FindObjectsOfType<AdLoad>(true).size(), 1u);
    EXPECT_EQ(AdManager::instance, manager);
    EXPECT_EQ(engine.FindObjectsOfType<AdManager>(true).size(), 1u);
    for (GameObject* root : engine.AllRoots()) EXPECT_NE(root, oldPanel);
}

// The three seconds are one of waiting, one of filling and one of holding. The bar is empty at
// 0.95 s, about half full at 1.5 s, almost full at 1.95 s and full at 2.05 s; the continuation has
// not run at 2.95 s and has by 3.05 s. A time scale of 0 would freeze all this if scaled time were
// used.
TEST_F(AdLoadTest, RunsItsThreeSecondsInUnscaledTimeWhilePaused) {
    int done = 0;
    Time::SetTimeScale(0);
    panel->ShowPanel([&] {
        ++done;
        EXPECT_TRUE(Canvas()->activeSelf()) << "hidden only after the continuation";
    });
    EXPECT_TRUE(Canvas()->activeSelf());
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    Run(0.95);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);  // waiting before the bar
    Run(0.55);
    EXPECT_NEAR(Fill(), 0.5f, 0.05f);
    Run(0.45);
    EXPECT_GT(Fill(), 0.9f);
    EXPECT_LT(Fill(), 1.0f);
    Run(0.1);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);  // full just after 2 s
    Run(0.9);
    EXPECT_EQ(done, 0);
    Run(0.1);
    EXPECT_EQ(done, 1);  // at 3 s
    EXPECT_FALSE(Canvas()->activeSelf());
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    // Another full wait's worth of time shows that the continuation does not repeat.
    Run(3);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

// The second wait starts at 1 s and so ends at 4 s. At 3.05 s the first has finished and hidden
// the canvas they share, yet the second still runs its continuation by 4.05 s.
TEST_F(AdLoadTest, TwoWaitsEachRunTheirOwnContinuation) {
    std::vector<std::string> done;
    panel->ShowPanel([&] { done.push_back("first"); });
    Run(1);
    panel->ShowPanel([&] { done.push_back("second"); });
    Run(2.05);
    EXPECT_EQ(done, std::vector<std::string>{"first"});
    EXPECT_FALSE(Canvas()->activeSelf());  // the first to finish hides the panel
    Run(1);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
}

// The scene is loaded again halfway through the wait. Three more seconds would have been enough to
// finish it, so a count of 0 shows that the wait ended with its panel.
TEST_F(AdLoadTest, ReplacedPanelNeverRunsItsContinuation) {
    int done = 0;
    panel->ShowPanel([&] { ++done; });
    Run(1.5);
    LoadInline("First", kFirstScene);
    Run(3);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(Obj("AdLoad/LoadingCanvas")->activeSelf());
}

// Covers two absences at once: a panel with neither canvas nor filler, and a wait with no
// continuation. Both waits must run out without failing, and the one real callback is counted.
TEST_F(AdLoadTest, PanelWithoutItsWidgetsStillCallsBack) {
    panel->loadingCanvas.reset();
    panel->loadingFiller.reset();
    int done = 0;
    panel->ShowPanel([&] { ++done; });
    panel->ShowPanel(nullptr);
    Run(3.1);
    EXPECT_EQ(done, 1);
}

class SuccessBannerTest : public EngineTest {
protected:
    // A success panel as a level shows it: each load starts a new banner.
    SuccessBanner* ShowPanel() {
        LoadInline("Win", R"({ "scene": "Win", "objects": [
            { "name": "Banner", "id": "banner", "components": [
                { "type": "Image" },
                { "type": "SuccessBanner", "BannerImage": "@banner:Image",
                  "BannerSprites": ["white", "panel", "bar_fill"],
                  "Bannerurl": ["com.quillmoor.one", "com.quillmoor.two", "com.quillmoor.three"] } ] } ] })");
        Step();
        return Obj("Banner")->GetComponent<SuccessBanner>();
    }
};

// With three entries the showings use indices 0, 1, 2 and 0 again, and BannerNo ends at 1, the
// index for a fifth showing. The link must belong to the picture on display, not to the next in
// line.
TEST_F(SuccessBannerTest, CyclesOnePicturePerShowingAndLinksTheOneShown) {
    const char* sprites[] = {"white", "panel", "bar_fill", "white"};
    const char* apps[] = {"com.quillmoor.one", "com.quillmoor.two", "com.quillmoor.three",
                          "com.quillmoor.one"};
    for (int i = 0; i < 4; ++i) {
        SuccessBanner* banner = ShowPanel();
        EXPECT_EQ(banner->BannerImage->sprite, engine.assets().FindSprite(sprites[i])) << i;
        banner->BannerLink();
        ASSERT_EQ(engine.device().opened().size(), 1u);
        // TakeOpened also empties the device's list, which is why exactly one link is expected on
        // each pass.
        EXPECT_EQ(engine.device().TakeOpened()[0].text,
                  std::string("market://details?id=") + apps[i] + "&referrer=utm_source=Wrenfield")
            << i;
    }
    EXPECT_EQ(SuccessBanner::BannerNo, 1);
}

// With no pictures there is nothing to cycle through, so BannerNo must stay at 0 and the link must
// do nothing.
TEST_F(SuccessBannerTest, EmptyListsShowAndOpenNothing) {
    LoadInline("Bare", R"({ "scene": "Bare", "objects": [
        { "name": "Banner", "components": [ { "type": "SuccessBanner" } ] } ] })");
    Step();
    Obj("Banner")->GetComponent<SuccessBanner>()->BannerLink();
    EXPECT_TRUE(engine.device().opened().empty());
    EXPECT_EQ(SuccessBanner::BannerNo, 0);
}

}  // namespace
}  // namespace wf::test
