/*
 * Drives the ad manager's operations against simulated networks and checks which adverts and
 * banners appear. The fixture loads a one-object scene while online, so initialisation has begun
 * before a test body runs, and Fill then lets the pending loads land and clears the log.
 * Operations are called directly or by registered name through Call, and their effect is read from
 * the simulation's log, its list of shown adverts or the banners' visibility. Tests reach the
 * guarded and fallback paths by changing reachability, isAdInitialized or the fill setting, and
 * those that need full slots do so after Fill.
 */
#include "ads/AdManager.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "platform/GameConfig.h"
#include "platform/adnet/AdSimulation.h"
#include "platform/adnet/BannerView.h"
#include "platform/adnet/FullScreenAd.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The live units, so that each slot shows under its own identifier.
constexpr const char* kScene = R"({ "scene": "Ads", "objects": [
    { "name": "AdManager", "components": [ { "type": "AdManager", "enableTestMode": false } ] }
    ] })";

class AdManagerTest : public EngineTest {
protected:
    // Reachability comes first because the manager starts the networks during LoadInline. The
    // instance is not asserted here, as gtest's fatal assertions cannot be used in a constructor;
    // PublishesItselfAndSurvivesSceneLoads checks it instead.
    AdManagerTest() {
        engine.device().SetInternetReachable(true);
        LoadInline("Ads", kScene);
        ads = AdManager::instance;
        sim = &adnet::AdSimulation::Of(engine);
    }

    // Started online: the networks come up and every slot fills; then the log is cleared.
    void Fill() {
        Run(1);
        sim->ClearLog();
    }
    std::string Interstitial(const std::string& unit) { return "interstitial " + unit; }
    // Looks the operation up in the type's table and runs it with an empty argument. An unknown
    // name ends this helper and prints the name, but the calling test goes on.
    void Call(const std::string& op) {
        const OpInfo* info = ads->type().FindOp(op);
        ASSERT_NE(info, nullptr) << op;
        ASSERT_TRUE(CallOperation(*ads, *info, OpArg{})) << op;
    }

    AdManager* ads = nullptr;
    adnet::AdSimulation* sim = nullptr;
};

// By their registered names, as buttons and the scene's events reach them.
const std::vector<std::string> kInternetGuarded = {
    "ShowInterstitial",  "ShowInterstitialLoading", "Add1", "ShowSmallBanner", "ShowSettingBanner",
    "ShowSuccessBanner", "ShowLoadingBanner",
};
// Kept apart from the guarded list because these check for internet only while initialisation is
// still outstanding. Once initialised, they act offline too.
const std::vector<std::string> kHides = {
    "HideSmallBanner",
    "HideSettingBanner",
    "HideSuccessBanner",
    "HideLoadingBanner",
};

// Loading an empty scene would remove an ordinary object. The manager must remain the same
// instance and still be found at its path.
TEST_F(AdManagerTest, PublishesItselfAndSurvivesSceneLoads) {
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->gameObject().dontDestroyOnLoad());
    LoadInline("Next", R"({ "scene": "Next", "objects": [] })");
    EXPECT_EQ(AdManager::instance, ads);
    EXPECT_EQ(engine.FindByPath("AdManager"), &ads->gameObject());
}

TEST_F(AdManagerTest, SecondManagerRemovesItsOwnObject) {
    LoadInline("Again", R"({ "scene": "Again", "objects": [
        { "name": "Other", "components": [ { "type": "AdManager" } ] } ] })");
    Step();
    EXPECT_EQ(AdManager::instance, ads);
    EXPECT_EQ(engine.FindByPath("Other"), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<AdManager>().size(), 1u);
}

// Clearing the flag after Fill imitates a manager that has not started, although its slots are
// full. An operation that skipped its guard would therefore have something to show and would leave
// a line in the log.
TEST_F(AdManagerTest, WithoutInternetGuardedOperationsDoNothing) {
    Fill();
    ads->isAdInitialized = false;
    engine.device().SetInternetReachable(false);
    for (const std::string& op : kInternetGuarded) Call(op);
    for (const std::string& op : kHides) Call(op);  // initialisation cannot start offline
    Step();
    EXPECT_FALSE(ads->isAdInitialized);
    EXPECT_FALSE(ads->isInternet);
    EXPECT_THAT(sim->log(), IsEmpty());
}

TEST_F(AdManagerTest, UninitialisedOperationOnlyStartsInitialisation) {
    Fill();
    for (const auto* list : {&kInternetGuarded, &kHides}) {
        for (const std::string& op : *list) {
            // Reset for every operation, because the previous call has just set it again. Without
            // the reset, the second operation would pass the guard and show its advert.
            ads->isAdInitialized = false;
            Call(op);
            EXPECT_TRUE(ads->isAdInitialized) << op;
            // The log stays empty although the slots are full, so the call that initialises
            // neither shows an advert nor repeats "initialize ads" at once.
            EXPECT_THAT(sim->log(), IsEmpty()) << op;
        }
    }
}

TEST_F(AdManagerTest, OfflineAfterInitialisationOnlyTheHidesAct) {
    Fill();
    // The banners are shown through their views, not through the manager, to set the scene. These
    // three entries must then be all that Shown holds, which proves the guarded calls added
    // nothing.
    ads->_bannerViewSmall->Show();
    ads->_bannerViewLarge->Show();
    ads->_bannerViewLargeLoading->Show();
    engine.device().SetInternetReachable(false);
    for (const std::string& op : kInternetGuarded) Call(op);
    EXPECT_THAT(sim->Shown(), ElementsAre("banner " + AdManager::_smallBannerId,
                                          "banner " + AdManager::_largeBannerId,
                                          "banner " + AdManager::_loadingBannerId));
    ads->HideSuccessBanner();
    ads->HideLoadingBanner();
    EXPECT_FALSE(ads->_bannerViewLarge->visible());
    EXPECT_FALSE(ads->_bannerViewLargeLoading->visible());
}

// The first call is used up by initialisation even though a high interstitial is ready, and the
// second call shows it.
TEST_F(AdManagerTest, BackOnlineTheFirstCallInitialisesAndALaterOneShows) {
    Fill();
    ads->isAdInitialized = false;
    ads->ShowInterstitial();
    EXPECT_TRUE(ads->isAdInitialized);
    EXPECT_THAT(sim->Shown(), IsEmpty());
    ads->ShowInterstitial();
    EXPECT_THAT(sim->Shown(), ElementsAre(Interstitial(AdManager::_interstitialAdHighId)));
}

TEST_F(AdManagerTest, BannersSwitchAsTheTableSays) {
    // The visibility of the three banners as one value. The defaulted comparison checks all three
    // members, so one EXPECT_EQ covers a whole row.
    struct Visible {
        bool small, large, loading;
        bool operator==(const Visible&) const = default;
    };
    // A row gives the starting visibility, the operations to call in order and the visibility
    // expected at the end.
    struct Case {
        const char* name;
        Visible before;
        std::vector<std::string> ops;
        Visible after;
    };
    // The settings and success operations share the large banner but treat the small one
    // differently. ShowSetting replaces it, {1,0,0} to {0,1,0}, while ShowSuccess leaves it alone,
    // {1,0,0} to {1,1,0}. HideSetting and HideLoading bring the small banner back. In the two-step
    // row, {1,1,0} becomes {0,1,0} after HideSmall and {1,0,0} after HideSetting.
    const Case cases[] = {
        {"ShowSmall", {0, 0, 0}, {"ShowSmallBanner"}, {1, 0, 0}},
        {"HideSmall", {1, 1, 0}, {"HideSmallBanner"}, {0, 1, 0}},
        {"ShowSetting", {1, 0, 0}, {"ShowSettingBanner"}, {0, 1, 0}},
        {"HideSetting", {0, 1, 0}, {"HideSettingBanner"}, {1, 0, 0}},
        {"HideSmallThenHideSetting",
         {1, 1, 0},
         {"HideSmallBanner", "HideSettingBanner"},
         {1, 0, 0}},
        {"ShowSuccessKeepsSmallShown", {1, 0, 0}, {"ShowSuccessBanner"}, {1, 1, 0}},
        {"ShowSuccessKeepsSmallHidden", {0, 0, 0}, {"ShowSuccessBanner"}, {0, 1, 0}},
        {"HideSuccess", {0, 1, 0}, {"HideSuccessBanner"}, {0, 0, 0}},
        {"ShowLoading", {1, 0, 0}, {"ShowLoadingBanner"}, {0, 0, 1}},
        {"HideLoading", {0, 0, 1}, {"HideLoadingBanner"}, {1, 0, 0}},
    };
    Fill();
    for (const Case& c : cases) {
        // Every row sets all three banners through their views before its operations run, so no
        // row depends on what an earlier one left behind.
        auto set = [](adnet::BannerView& b, bool on) { on ? b.Show() : b.Hide(); };
        set(*ads->_bannerViewSmall, c.before.small);
        set(*ads->_bannerViewLarge, c.before.large);
        set(*ads->_bannerViewLargeLoading, c.before.loading);
        for (const std::string& op : c.ops) Call(op);
        const Visible now{ads->_bannerViewSmall->visible(), ads->_bannerViewLarge->visible(),
                          ads->_bannerViewLargeLoading->visible()};
        EXPECT_EQ(now, c.after) << c.name;
    }
}

TEST_F(AdManagerTest, BannersStartHiddenAtTheirSizes) {
    Fill();
    EXPECT_FALSE(ads->_bannerViewSmall->visible());
    EXPECT_FALSE(ads->_bannerViewLarge->visible());
    EXPECT_FALSE(ads->_bannerViewLargeLoading->visible());
    EXPECT_EQ(ads->_bannerViewSmall->size(), adnet::AdSize::Banner());
    EXPECT_EQ(ads->_bannerViewLarge->size(), adnet::AdSize::MediumRectangle());
    EXPECT_EQ(ads->_bannerViewLargeLoading->size(), adnet::AdSize::MediumRectangle());
    EXPECT_EQ(ads->_bannerViewSmall->position(), adnet::AdPosition::TopRight);
}

// The high interstitial goes first and closes after 5 s. Fill is switched off at 5.1 s, before its
// replacement lands at about 5.5 s, so that load fails as well. The second call falls back to low,
// and the third finds both slots empty and adds nothing to the list.
TEST_F(AdManagerTest, InterstitialsFallBackFromHighToLow) {
    Fill();
    ads->ShowInterstitial();
    Run(5.1);  // the high one has been shown and closed: no longer ready
    // The replacements fail: each slot stays empty once shown.
    sim->settings().fill = false;
    ads->ShowInterstitial();
    Run(5.1);
    ads->ShowInterstitial();  // neither is ready now
    EXPECT_THAT(sim->Shown(), ElementsAre(Interstitial(AdManager::_interstitialAdHighId),
                                          Interstitial(AdManager::_interstitialAdLowId)));
}

// At 5.1 s the loading screen's own slot is still waiting for its replacement. The second call
// goes straight to the low interstitial, although the ordinary high one is full and has not been
// used.
TEST_F(AdManagerTest, LoadingScreenPrefersItsOwnInterstitial) {
    Fill();
    ads->ShowInterstitialLoading();
    Run(5.1);
    ads->ShowInterstitialLoading();
    EXPECT_THAT(sim->Shown(), ElementsAre(Interstitial(AdManager::_interstitialAdHighIdLoading),
                                          Interstitial(AdManager::_interstitialAdLowId)));
}

// Turning fill off does not empty the slots that Fill has loaded, so each serves once: high, then
// low. The third call has no interstitial left and goes to the video placement.
TEST_F(AdManagerTest, Add1FallsBackToTheSecondNetworkWithoutAReadinessTest) {
    Fill();
    sim->settings().fill = false;
    ads->Add1();
    Run(5.1);
    ads->Add1();
    Run(5.1);
    ads->Add1();
    EXPECT_THAT(sim->Shown(), ElementsAre(Interstitial(AdManager::_interstitialAdHighId),
                                          Interstitial(AdManager::_interstitialAdLowId),
                                          "video " + AdManager::_videoAdsPlacement));
}

// Without Fill no interstitial is ready, so Add1 would go to the video network if its internet
// guard did not stop it first. Clearing the log removes the lines written while the fixture
// started the networks.
TEST_F(AdManagerTest, Add1OfflineDoesNothingEvenWithNothingReady) {
    sim->ClearLog();
    engine.device().SetInternetReachable(false);
    ads->Add1();
    EXPECT_THAT(sim->log(), IsEmpty());
}

// Calls ShowAppOpenAd directly, without a change of focus. Counted from the load at 09:00, 13:01
// is past the four-hour limit, while 12:59 and 09:30 are within it.
TEST_F(AdManagerTest, AppOpenAdExpiresFourHoursAfterItsLoad) {
    struct Case {
        const char* now;
        bool shown;
    };
    Fill();
    for (const Case& c : {Case{"2027-03-01T13:01:00", false}, Case{"2027-03-01T12:59:00", true},
                          Case{"2027-03-01T09:30:00", true}}) {
        // The clock is set back before the load, since that is when the advert's age starts to
        // count. The 0.6 s run then covers the load's half second.
        ASSERT_TRUE(engine.device().SetLocalTime("2027-03-01T09:00:00"));
        ads->LoadAppOpenAd();
        Run(0.6);  // loaded at 09:00 (and a little)
        sim->ClearLog();
        ads->isAdInitialized = false;  // no guard: neither initialisation nor internet matters
        engine.device().SetInternetReachable(false);
        ASSERT_TRUE(engine.device().SetLocalTime(c.now));
        ads->ShowAppOpenAd();
        const std::vector<std::string> expected =
            c.shown ? std::vector<std::string>{"app-open " + AdManager::_appOpenId}
                    : std::vector<std::string>{};
        EXPECT_EQ(sim->Shown(), expected) << c.now;
        engine.device().SetInternetReachable(true);
        Run(6);  // a shown one closes and its replacement lands
    }
}

TEST_F(AdManagerTest, EmptySlotsShowNothing) {
    sim->ClearLog();  // initialised, but no load has landed yet
    // Add1 is left out because it asks the video network without a readiness test, so it would
    // write to the log even with every slot empty.
    for (const std::string& op : kInternetGuarded)
        if (op != "Add1") Call(op);
    for (const std::string& op : kHides) Call(op);
    ads->ShowAppOpenAd();
    EXPECT_THAT(sim->log(), IsEmpty());
}

// Fill is switched off before any time has passed, so it applies to the very first loads. A
// full-screen slot stays null when its load fails, whereas a banner must be asked through
// loaded().
TEST_F(AdManagerTest, FailedLoadsLeaveSlotsEmpty) {
    sim->settings().fill = false;
    Run(1);
    EXPECT_FALSE(ads->_interstitialAdHigh);
    EXPECT_FALSE(ads->_rewardedAd);
    EXPECT_FALSE(ads->_appOpenAd);
    EXPECT_TRUE(ads->_bannerViewSmall);  // a banner view exists even unfilled
    EXPECT_FALSE(ads->_bannerViewSmall->loaded());
}

// The device records opened links in call order. Their number is asserted first, because the lines
// below index the list.
TEST_F(AdManagerTest, StoreLinks) {
    ads->RateUs();
    ads->MoreGames();
    const auto& opened = engine.device().opened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].text, std::string("market://details?id=") + GameConfig::kStoreId);
    EXPECT_EQ(opened[1].text, "market://search?q=pub:Quillmoor");
}

}  // namespace
}  // namespace wf::test
