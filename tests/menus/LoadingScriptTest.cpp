// The loading screen: its wait, its adverts, the bar and the hand-over to the loaded scene.
#include "menus/LoadingScript.h"

#include <string>

#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "engine/Image.h"
#include "menus/LiveAds.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Runs a loading scene frame by frame and checks the time scale, the bar's fill, the pending load,
// the active scene and the log. The fixture registers two small scenes that can be loaded, and
// LoadLoading builds a scene whose script points at the target it is given. The advert cases reuse
// that scene but start the simulated ad network before it, then read the network's log to see
// which adverts came up and in what order.
class LoadingScriptTest : public EngineTest {
protected:
    LoadingScriptTest() {
        for (const char* name : {"Target", "MainScene"}) {
            engine.scenes().AddScene(name, std::string(R"({ "scene": ")") + name +
                                               R"(", "objects": [ { "name": "X" } ] })");
        }
    }
    void LoadLoading(const std::string& target) {
        // The bar starts half full, so the later readings of 0 and 1 must both come from the
        // script.
        LoadInline("Loading", R"({ "scene": "Loading", "objects": [
            { "name": "Bar", "id": "bar", "components": [ { "type": "Image", "fillAmount": 0.5 } ] },
            { "name": "Loader", "components": [
                { "type": "LoadingScript", "loadingFiller": "@bar", "sceneToLoad": ")" +
                                  target + R"(" } ] } ] })");
    }
    float Fill() { return Obj("Bar")->GetComponent<Image>()->fillAmount; }
};

TEST_F(LoadingScriptTest, WaitsASecondThenLoadsWithTheBarFullFromNinetyPercent) {
    LoadLoading("Target");
    Time::SetTimeScale(0.5f);
    Step();
    EXPECT_EQ(Time::timeScale(), 1);
    // The first Step starts the script, so 59 more at 60 frames a second stop one frame short of
    // the second.
    Step(59);
    EXPECT_FALSE(engine.loadPending());
    Step();  // one second after the start
    EXPECT_TRUE(engine.loadPending());
    EXPECT_EQ(Fill(), 0);
    Step();  // read: the progress stands at 0.9
    EXPECT_EQ(Fill(), 1);
    // A full bar is not the hand-over: the loading scene stays active for one more frame and
    // completion is logged after that.
    EXPECT_EQ(engine.activeSceneName(), "Loading");
    EXPECT_FALSE(log.Contains("loading is complete"));
    Step();
    EXPECT_EQ(engine.activeSceneName(), "Target");
    EXPECT_EQ(log.Count("loading is complete"), 1);
}

struct AdvertCase {
    const char* target;
    bool interstitial;
};

class LoadingAdvertTest : public LoadingScriptTest,
                          public ::testing::WithParamInterface<AdvertCase> {};

TEST_P(LoadingAdvertTest, InterstitialOnlyBeforeTheLevelSceneAndTheBannerWhileLoading) {
    const AdvertCase c = GetParam();
    adnet::AdSimulation& sim = StartLiveAds(engine);
    LoadLoading(c.target);
    Step();
    const std::string banner = "banner " + AdManager::_loadingBannerId;
    EXPECT_EQ(sim.Shown(), std::vector<std::string>{banner});
    // This stops just short of the one-second wait, and the 0.2 below carries it past, to 1.1
    // seconds.
    Run(0.9);
    EXPECT_FALSE(ShownFormat(sim, "interstitial"));
    Run(0.2);
    EXPECT_EQ(ShownFormat(sim, "interstitial"), c.interstitial);
    Run(0.5);
    ASSERT_EQ(engine.activeSceneName(), c.target);
    // Finding the text at position 0 tests the prefix, so the small banner's id does not matter.
    EXPECT_EQ(sim.log().back().rfind("show banner", 0), 0u);  // the small banner is back
    EXPECT_EQ(sim.log().end()[-2], "hide " + banner);
}

INSTANTIATE_TEST_SUITE_P(Targets, LoadingAdvertTest,
                         ::testing::Values(AdvertCase{"MainScene", true},
                                           AdvertCase{"Target", false}));

TEST_F(LoadingScriptTest, AFailedLoadIsNotReportedComplete) {
    // The fixture registers no scene of this name, so the load fails once the wait is over.
    LoadLoading("Nowhere");
    Run(3);
    EXPECT_EQ(engine.activeSceneName(), "Loading");
    EXPECT_FALSE(log.Contains("loading is complete"));
    EXPECT_TRUE(
        log.Contains("Scene 'Nowhere' could not be loaded: scenes/Nowhere.json: no such scene"));
}

}  // namespace
}  // namespace wf::test
