/*
 * Runs the static rewarded-video gateway against a simulated advert network and checks which of
 * its two callbacks is called, and when. The fixture loads a scene with one AdManager, and Fill
 * gives its slots a second to load their adverts. Watch makes each callback append its tag to
 * calls, so the tests read what ran from there and what was put on screen from the simulation. The
 * callback pair belongs to the gateway, not to one advert, which the later tests rely on.
 */
#include "ads/WatchVideo.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "platform/adnet/AdSimulation.h"
#include "platform/adnet/FullScreenAd.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WatchVideoTest : public EngineTest {
protected:
    WatchVideoTest() {
        // Comes before the scene is loaded so that the manager finds the device online when it
        // starts.
        engine.device().SetInternetReachable(true);
        LoadInline("Ads", R"({ "scene": "Ads", "objects": [
            { "name": "AdManager", "components": [ { "type": "AdManager" } ] } ] })");
        sim = &adnet::AdSimulation::Of(engine);
        // A full watch takes 5 s, so 5.1 s of running is enough for a reward; closing at 1 s falls
        // well before it.
        sim->settings().watchSeconds = 5;
        sim->settings().closeEarlySeconds = 1;
    }
    // The manager started online: the networks come up and every slot fills.
    void Fill() {
        Run(1);
        sim->ClearLog();
    }
    // Hands the gateway a pair that notes which callback ran.
    void Watch(const std::string& tag) {
        WatchVideo::WatchRewardedVideo([this, tag] { calls.push_back(tag + " watched"); },
                                       [this, tag] { calls.push_back(tag + " not watched"); });
    }

    adnet::AdSimulation* sim = nullptr;
    std::vector<std::string> calls;
};

TEST_F(WatchVideoTest, EmptySlotsCallNotWatchedBeforeReturning) {
    Watch("a");  // the networks are still coming up
    EXPECT_THAT(calls, ElementsAre("a not watched"));
    // Longer than start-up and a full watch together, so a request kept for later would show as a
    // second call.
    Run(6);
    EXPECT_THAT(calls, ElementsAre("a not watched"));
    EXPECT_THAT(sim->Shown(), IsEmpty());
}

TEST_F(WatchVideoTest, WithoutAManagerTheVideoIsNotWatched) {
    engine.Destroy(&AdManager::instance->gameObject());
    Step();
    ASSERT_EQ(AdManager::instance, nullptr);
    Watch("a");
    EXPECT_THAT(calls, ElementsAre("a not watched"));
}

TEST_F(WatchVideoTest, WatchedRewardArrivesFromTheNetworkLater) {
    Fill();
    Watch("a");
    EXPECT_THAT(calls, IsEmpty());
    Run(5.1);
    EXPECT_THAT(calls, ElementsAre("a watched"));
    EXPECT_THAT(sim->Shown(), ElementsAre("rewarded " + AdManager::_rewardedId));
}

TEST_F(WatchVideoTest, FallsBackToTheRewardedInterstitial) {
    Fill();
    // Empties this one slot and leaves the rewarded interstitial filled.
    AdManager::instance->_rewardedAd.reset();
    Watch("a");
    Run(5.1);
    EXPECT_THAT(calls, ElementsAre("a watched"));
    EXPECT_THAT(sim->Shown(),
                ElementsAre("rewarded-interstitial " + AdManager::_rewardedInterstitialId));
}

TEST_F(WatchVideoTest, ClosedEarlyOrFailingToShowCallsNothing) {
    Fill();
    sim->settings().player = adnet::PlayerBehaviour::CloseEarly;
    Watch("a");
    Run(6);
    // No readiness test: with an interstitial on screen the network refuses silently.
    AdManager::instance->ShowInterstitial();
    Watch("b");
    Run(6);
    EXPECT_THAT(calls, IsEmpty());
    // Three requests give three entries, the one made while the interstitial was up included.
    EXPECT_THAT(sim->Shown(), ElementsAre("rewarded " + AdManager::_rewardedId,
                                          "interstitial " + AdManager::_interstitialAdHighId,
                                          "rewarded " + AdManager::_rewardedId));
}

TEST_F(WatchVideoTest, SecondCallReplacesThePairBeforeTheReward) {
    Fill();
    Watch("first");
    Watch("second");  // the rewarded advert is already on screen: this show fails
    // The first advert earns the reward, but by then the second pair has taken the place of the
    // first.
    Run(5.1);
    EXPECT_THAT(calls, ElementsAre("second watched"));
}

TEST_F(WatchVideoTest, PairStaysSetAfterUse) {
    Watch("a");
    WatchVideo::VideoWatched();  // a repeated report runs the same pair again
    EXPECT_THAT(calls, ElementsAre("a not watched", "a watched"));
}

}  // namespace
}  // namespace wf::test
