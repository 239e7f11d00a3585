// How the ad manager comes up, fills its slots and keeps them filled.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "ads/WatchVideo.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "platform/GameConfig.h"
#include "platform/adnet/AdNetwork.h"
#include "platform/adnet/AdSimulation.h"
#include "platform/adnet/BannerView.h"
#include "platform/adnet/FullScreenAd.h"
#include "platform/adnet/VideoNetwork.h"
#include "progress/ScoreManager.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace Ids = GameConfig::Ads;

// The switch is spliced in as the bare JSON word true or false, since a C++ bool would not
// concatenate as one. Wrapping the first literal in std::string makes the following + a string
// concatenation; two raw literals could not be added.
std::string ManagerScene(bool testMode) {
    return std::string(R"({ "scene": "Ads", "objects": [
        { "name": "AdManager",
          "components": [ { "type": "AdManager", "enableTestMode": )") +
           (testMode ? "true" : "false") + " } ] } ] }";
}

// Binds the simulation before any manager exists, so a test can change the networks' settings and
// still have them in force when its scene loads. The device is put online here as well as in
// Start, because some tests load their own scene without calling Start.
class AdManagerStartupTest : public EngineTest {
protected:
    AdManagerStartupTest() : sim(adnet::AdSimulation::Of(engine)) {
        engine.device().SetInternetReachable(true);
    }
    // Reachability has to be set before the scene is loaded: the manager decides during the load
    // whether to start the networks. A failed ASSERT here returns from Start alone, and the
    // calling test carries on with a null ads.
    void Start(bool online = true, bool testMode = false) {
        engine.device().SetInternetReachable(online);
        LoadInline("Ads", ManagerScene(testMode));
        ads = AdManager::instance;
        ASSERT_NE(ads, nullptr);
    }
    // The lines of the networks' log that begin with `prefix`.
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match at the very start and nowhere else, which
        // makes this a prefix test. With "load ", the line "load banner x" is kept and "initialize
        // ads" is dropped.
        for (const std::string& line : sim.log())
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
    // Focus is taken away first so that gaining it is a real change from background to foreground,
    // which is what brings up the app-open advert.
    void Foreground() {
        engine.device().NotifyFocus(false);
        engine.device().NotifyFocus(true);
        Step(2);  // the network passes the change on from its pump
    }

    adnet::AdSimulation& sim;
    AdManager* ads = nullptr;
};

// Checks two moments. Straight after the load the manager already counts as initialised although
// no slot holds anything; one simulated second later the loads have been requested in a fixed
// order and have landed.
TEST_F(AdManagerStartupTest, StartsBothNetworksThenLoadsEverySlotAppOpenFirst) {
    Start();
    EXPECT_EQ(engine.device().sleepTimeout(), Device::kNeverSleep);
    EXPECT_TRUE(sim.network().raisesAdEventsOnMainThread());
    // Initialised at once, without waiting for either network.
    EXPECT_TRUE(ads->isAdInitialized);
    // ElementsAre matches the whole log, so this also proves that no load has been requested yet.
    EXPECT_THAT(sim.log(), ElementsAre("initialize ads", "initialize video 5128374"));
    EXPECT_FALSE(ads->_appOpenAd);

    Run(1);
    EXPECT_EQ(log.Count("Initialization complete."), 1);
    EXPECT_THAT(
        Lines("load "),
        ElementsAre("load video Interstitial_Android",  // once the second network is up
                    std::string("load app-open ") + Ids::kAppOpenId,
                    std::string("load banner ") + Ids::kSmallBannerId,
                    std::string("load banner ") + Ids::kLargeBannerId,
                    std::string("load banner ") + Ids::kLoadingBannerId,
                    std::string("load interstitial ") + Ids::kInterstitialLowId,
                    std::string("load interstitial ") + Ids::kInterstitialHighId,
                    std::string("load interstitial ") + Ids::kInterstitialHighLoadingId,
                    std::string("load rewarded ") + Ids::kRewardedId,
                    std::string("load rewarded-interstitial ") + Ids::kRewardedInterstitialId));
    // Each entry points at a slot, not at an advert, so *slot asks whether the slot holds one and
    // (*slot)->CanShowAd() whether it is ready. The && keeps an empty slot from being dereferenced
    // and turns it into a plain failure.
    for (const auto* slot :
         {&ads->_appOpenAd, &ads->_interstitialAdLow, &ads->_interstitialAdHigh,
          &ads->_interstitialAdHighLoading, &ads->_rewardedAd, &ads->_rewardedInterstitialAd})
        EXPECT_TRUE(*slot && (*slot)->CanShowAd());
    // Banners differ from the full-screen slots: they load but must stay hidden until an operation
    // shows them.
    for (const auto* banner :
         {&ads->_bannerViewSmall, &ads->_bannerViewLarge, &ads->_bannerViewLargeLoading}) {
        // A fatal check, because the next two lines dereference the view.
        ASSERT_TRUE(*banner);
        EXPECT_TRUE((*banner)->loaded());
        EXPECT_FALSE((*banner)->visible());
    }
    EXPECT_TRUE(sim.video().IsLoaded(Ids::kVideoPlacement));
}

// One setting of the test-mode switch with what must follow from it. The units are compared by
// position, so their order has to match the vector the test builds from the slots.
struct TestModeCase {
    bool testMode;
    std::vector<std::string> units;  // app-open, 3 banners, 3 interstitials, the 2 rewarded
    std::string videoInit;
};

class AdManagerTestModeTest : public AdManagerStartupTest,
                              public ::testing::WithParamInterface<TestModeCase> {};

TEST_P(AdManagerTestModeTest, SlotsAndTheSecondNetworkFollowTheSwitch) {
    const TestModeCase& c = GetParam();
    Start(/*online=*/true, c.testMode);
    Run(1);
    // Reads the identifiers from the live adverts instead of the manager's fields, which shows
    // what was really requested. It dereferences every slot, so it depends on the second of run
    // time above for the loads to land.
    const std::vector<std::string> units = {ads->_appOpenAd->unitId(),
                                            ads->_bannerViewSmall->unitId(),
                                            ads->_bannerViewLarge->unitId(),
                                            ads->_bannerViewLargeLoading->unitId(),
                                            ads->_interstitialAdLow->unitId(),
                                            ads->_interstitialAdHigh->unitId(),
                                            ads->_interstitialAdHighLoading->unitId(),
                                            ads->_rewardedAd->unitId(),
                                            ads->_rewardedInterstitialAd->unitId()};
    EXPECT_EQ(units, c.units);
    EXPECT_EQ(sim.video().testMode(), c.testMode);
    // Contains compares whole lines, so the live case's "initialize video 5128374" is not
    // satisfied by the same text followed by " test-mode".
    EXPECT_THAT(sim.log(), Contains(c.videoInit));
}

// In test mode the three banners share one sample unit and so do the three interstitials, whereas
// each live slot has its own. The last argument names the two instances TestMode and LiveUnits in
// place of numeric suffixes.
INSTANTIATE_TEST_SUITE_P(
    Modes, AdManagerTestModeTest,
    ::testing::Values(TestModeCase{true,
                                   {Ids::kSampleAppOpenId, Ids::kSampleBannerId,
                                    Ids::kSampleBannerId, Ids::kSampleBannerId,
                                    Ids::kSampleInterstitialId, Ids::kSampleInterstitialId,
                                    Ids::kSampleInterstitialId, Ids::kSampleRewardedId,
                                    Ids::kSampleRewardedInterstitialId},
                                   "initialize video 5128374 test-mode"},
                      TestModeCase{false,
                                   {Ids::kAppOpenId, Ids::kSmallBannerId, Ids::kLargeBannerId,
                                    Ids::kLoadingBannerId, Ids::kInterstitialLowId,
                                    Ids::kInterstitialHighId, Ids::kInterstitialHighLoadingId,
                                    Ids::kRewardedId, Ids::kRewardedInterstitialId},
                                   "initialize video 5128374"}),
    [](const auto& info) { return info.param.testMode ? "TestMode" : "LiveUnits"; });

// The scene leaves out enableTestMode, so the component keeps its default, and that default is
// expected to be on where kTestMode is set. The static unit identifier is checked too, because the
// switch matters through the units it selects.
TEST_F(AdManagerStartupTest, ADevelopmentBuildRunsInTestModeUnlessTheSceneSaysOtherwise) {
    if (!Ids::kTestMode) GTEST_SKIP() << "a store build";
    LoadInline("Ads", R"({ "scene": "Ads", "objects": [
        { "name": "AdManager", "components": [ { "type": "AdManager" } ] } ] })");
    EXPECT_TRUE(AdManager::instance->enableTestMode);
    EXPECT_EQ(AdManager::_rewardedId, Ids::kSampleRewardedId);
}

// With t counted from the first show, the high interstitial closes at 5 s and its replacement
// lands at about 5.5 s. The second call, at 5.1 s, therefore finds the high slot empty and takes
// the low one. By 10.2 s the high slot is full again and the low one has just closed, so the third
// call returns to high.
TEST_F(AdManagerStartupTest, ClosingAnInterstitialReloadsItsSlotWhileTheOtherServes) {
    Start();
    Run(1);
    sim.ClearLog();
    const std::string high = std::string("interstitial ") + Ids::kInterstitialHighId;
    const std::string low = std::string("interstitial ") + Ids::kInterstitialLowId;

    ads->ShowInterstitial();
    Run(5.1);  // closed after 5 s; its replacement needs another 0.5 s
    // The order matters here: the closed advert is destroyed before its successor is requested, so
    // the slot is empty in between, as the next check confirms.
    EXPECT_THAT(sim.log(), ElementsAre("show " + high, "destroy " + high, "load " + high));
    EXPECT_FALSE(ads->_interstitialAdHigh);
    ads->ShowInterstitial();
    Run(5.1);  // the high slot has its fresh advert; the low one is reloading now
    ads->ShowInterstitial();
    EXPECT_THAT(sim.Shown(), ElementsAre(high, low, high));
}

// The first video comes from the rewarded slot. At 5.1 s that slot is still waiting for its
// replacement, so the second request is served by the rewarded-interstitial slot. Both must pay,
// which makes watched 2.
TEST_F(AdManagerStartupTest, ARewardedSlotIsReloadedAfterClosingAndTheGatewayFallsThrough) {
    Start();
    Run(1);
    sim.ClearLog();
    int watched = 0;
    auto watch = [&] { WatchVideo::WatchRewardedVideo([&] { ++watched; }, {}); };
    watch();
    Run(5.1);  // rewarded and closed; the replacement is still on its way
    EXPECT_FALSE(ads->_rewardedAd);
    watch();
    // Five seconds for the second advert plus half a second for its replacement, with a little to
    // spare, so both slots can be checked as full below.
    Run(5.6);
    EXPECT_EQ(watched, 2);
    EXPECT_THAT(Lines("show "), ElementsAre(std::string("show rewarded ") + Ids::kRewardedId,
                                            std::string("show rewarded-interstitial ") +
                                                Ids::kRewardedInterstitialId));
    EXPECT_TRUE(ads->_rewardedAd && ads->_rewardedAd->CanShowAd());
    EXPECT_TRUE(ads->_rewardedInterstitialAd && ads->_rewardedInterstitialAd->CanShowAd());
}

// Each case loads an advert at 09:00 and then moves the clock. At 13:01 it is 4 h 1 min old and
// must stay hidden; at 12:59 it is 3 h 59 min old and must show.
TEST_F(AdManagerStartupTest, AppOpenAdvertOnReturnShowsOnlyWithinFourHoursOfItsLoad) {
    // The advert lands just after 09:00:00.
    struct Case {
        const char* now;
        bool shown;
    };
    ASSERT_TRUE(engine.device().SetLocalTime("2027-03-01T09:00:00"));
    Start();
    for (const Case& c : {Case{"2027-03-01T13:01:00", false}, Case{"2027-03-01T12:59:00", true}}) {
        SCOPED_TRACE(c.now);
        // The clock goes back before each load, because an advert's age is counted from the time
        // at which it loaded. Without this the second case would load its advert at the first
        // case's 13:01.
        ASSERT_TRUE(engine.device().SetLocalTime("2027-03-01T09:00:00"));
        ads->LoadAppOpenAd();
        Run(1);
        sim.ClearLog();

        ASSERT_TRUE(engine.device().SetLocalTime(c.now));
        // Losing and gaining focus are stepped separately, so an advert wrongly shown on the way
        // out cannot be mistaken for one shown on return.
        engine.device().NotifyFocus(false);
        Step(2);
        EXPECT_THAT(sim.Shown(), IsEmpty());  // going to the background shows nothing
        engine.device().NotifyFocus(true);
        Step(2);
        const std::vector<std::string> expected =
            c.shown ? std::vector<std::string>{std::string("app-open ") + Ids::kAppOpenId}
                    : std::vector<std::string>{};
        EXPECT_EQ(sim.Shown(), expected);
        // Six seconds cover the five that an advert stays up and the request for its replacement.
        // The log was cleared after this case's own load, so any app-open load counted below is a
        // reload.
        Run(6);
        // Only a shown advert makes way for a fresh one; an expired one is left as it is.
        EXPECT_EQ(Lines("load app-open").size(), c.shown ? 1u : 0u);
    }
}

// The newcomer asks for test mode while the first manager runs live units. Since the unit
// identifiers are static, a newcomer that applied its setting before giving way would change them
// for the survivor.
TEST_F(AdManagerStartupTest, ASecondManagerRemovesItsOwnObjectAndStartsNothing) {
    Start();
    Run(1);
    sim.ClearLog();
    LoadInline("Again", R"({ "scene": "Again", "objects": [
        { "name": "Other", "components": [ { "type": "AdManager", "enableTestMode": true } ] } ] })");
    // The duplicate's object is looked up after a step, which gives its removal time to take
    // effect.
    Step();
    EXPECT_EQ(AdManager::instance, ads);
    EXPECT_EQ(Obj("Other"), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<AdManager>(true).size(), 1u);
    EXPECT_EQ(AdManager::_appOpenId, Ids::kAppOpenId);  // the newcomer's test mode changed nothing
    Run(1);
    EXPECT_THAT(sim.log(), IsEmpty());
    EXPECT_EQ(log.Count("Initialization complete."), 1);

    // If the newcomer had left a focus listener behind, the return to the foreground would be
    // handled twice. The exact match on a single shown advert guards against that.
    Foreground();  // one listener: the live manager's
    EXPECT_THAT(sim.Shown(), ElementsAre(std::string("app-open ") + Ids::kAppOpenId));
}

// Running for a second offline shows that time alone starts nothing. Once online, the first
// ShowInterstitial is spent on initialisation and shows no advert, so a second call is needed
// after the loads have landed.
TEST_F(AdManagerStartupTest, OfflineStartWaitsForTheFirstCallOnline) {
    Start(/*online=*/false);
    Run(1);
    EXPECT_FALSE(ads->isAdInitialized);
    EXPECT_FALSE(ads->isInternet);
    EXPECT_THAT(sim.log(), IsEmpty());

    engine.device().SetInternetReachable(true);
    ads->ShowInterstitial();  // only starts the networks
    EXPECT_TRUE(ads->isAdInitialized);
    EXPECT_THAT(sim.log(), ElementsAre("initialize ads", "initialize video 5128374"));
    Run(1);
    ads->ShowInterstitial();
    EXPECT_THAT(sim.Shown(), ElementsAre(std::string("interstitial ") + Ids::kInterstitialHighId));
}

TEST_F(AdManagerStartupTest, WithoutTheSecondNetworkAdd1StillAsksIt) {
    // Both settings must be changed before Start, since the networks are initialised while the
    // scene loads.
    sim.settings().videoSupported = false;
    sim.settings().fill = false;  // nothing of the first network is ever ready
    Start();
    Run(1);
    EXPECT_THAT(Lines("initialize video"), IsEmpty());
    // With fill off, neither interstitial can serve, so Add1 reaches its last resort. The request
    // to the video network is made even though that network was not initialised.
    ads->Add1();
    EXPECT_THAT(sim.Shown(), ElementsAre("video Interstitial_Android"));
}

// The advert objects of the first scene, as the game ships them, next to a wallet.
TEST_F(AdManagerStartupTest, RewardedVideosPayWhenWatchedAndNothingWhenClosedEarly) {
    LoadInline("First", R"({ "scene": "First", "objects": [
        { "include": "shared/Ads.json" },
        { "name": "Wallet", "components": [ { "type": "ScoreManager" } ] } ] })");
    Run(1);  // the simulation's own latencies and fill, as the game runs by default
    int notAvailable = 0;
    // Pays 1000 points from the reward callback and counts calls to the other one, so the test can
    // tell an unpaid advert from an unavailable one.
    auto watch = [&] {
        WatchVideo::WatchRewardedVideo([] { ScoreManager::instance->AddPoints(1000); },
                                       [&] { ++notAvailable; });
    };
    watch();
    Run(5.1);
    EXPECT_EQ(ScoreManager::TotalCoins, 1000);

    Run(0.5);  // the rewarded slot has its replacement
    // Changes the player's behaviour once the replacement is ready, so the second advert does show
    // but is closed before it earns the reward. The total stays at 1000, and notAvailable stays at
    // 0 because an advert was there to be shown.
    sim.settings().player = adnet::PlayerBehaviour::CloseEarly;
    watch();
    Run(5.1);
    EXPECT_EQ(ScoreManager::TotalCoins, 1000);
    EXPECT_EQ(notAvailable, 0);
    // The unit is read from the manager, because this scene comes from the shared file and its
    // test-mode switch is not set by this test.
    EXPECT_THAT(Lines("show "), ElementsAre("show rewarded " + AdManager::_rewardedId,
                                            "show rewarded " + AdManager::_rewardedId));
}

// Relies on the constructor having put the device online, as Start is not called here. A failed
// load reports the engine's own error text.
TEST_F(AdManagerStartupTest, TheRealFirstSceneFillsItsSlots) {
    ASSERT_TRUE(engine.LoadSceneNow("SplashScreen")) << engine.lastLoadError();
    Run(1);
    ASSERT_NE(AdManager::instance, nullptr);
    EXPECT_TRUE(AdManager::instance->_rewardedAd);
    EXPECT_TRUE(AdManager::instance->_appOpenAd);
    EXPECT_TRUE(AdManager::instance->_bannerViewSmall->loaded());
}

}  // namespace
}  // namespace wf::test
