/*
 * Exercises the simulated advert network inside a running engine: loading, showing, closing,
 * banners, app state and the video network. Answers come from later frames, so tests make a call,
 * step the engine and then read what the callbacks recorded. The fixture's settings fix the
 * timings that the runs are chosen around: 0.5 s to load, 5 s to watch, 1 s to close early. Tests
 * also read the simulation's own log of requests and its view of what is on the screen.
 */
#include "platform/adnet/AdSimulation.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "platform/adnet/AdNetwork.h"
#include "platform/adnet/BannerView.h"
#include "platform/adnet/FullScreenAd.h"
#include "platform/adnet/VideoNetwork.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using adnet::AdFormat;
using adnet::AdSimulation;
using adnet::FullScreenAd;
using adnet::PlayerBehaviour;
using ::testing::ElementsAre;

class AdSimulationTest : public EngineTest {
protected:
    AdSimulationTest() : sim(AdSimulation::Of(engine)) {
        sim.settings().loadLatency = 0.5;
        sim.settings().watchSeconds = 5;
        sim.settings().closeEarlySeconds = 1;
    }

    // Loads one advert and steps until it has arrived.
    std::shared_ptr<FullScreenAd> Loaded(AdFormat format, const std::string& unit) {
        // The callback writes to this local by reference, so it has to run before the function
        // returns: 0.6 s outlasts the 0.5 s latency. A test that raises loadLatency must lengthen
        // the run too. After a failed load the result is null.
        std::shared_ptr<FullScreenAd> got;
        sim.network().Load(format, unit, [&](std::shared_ptr<FullScreenAd> ad, auto) { got = ad; });
        Run(0.6);
        return got;
    }
    // Shows the advert with callbacks that append to events, so that the order of reward, close
    // and failure can be compared as one list.
    void Watch(const std::shared_ptr<FullScreenAd>& ad) {
        ad->OnAdFullScreenContentClosed = [this] { events.push_back("closed"); };
        ad->OnAdFullScreenContentFailed = [this](const adnet::AdError& e) {
            events.push_back("failed: " + e.message);
        };
        ad->Show([this](const adnet::Reward&) { events.push_back("reward"); });
    }

    AdSimulation& sim;
    std::vector<std::string> events;
};

TEST_F(AdSimulationTest, OneSimulationPerEngine) {
    // The fixture's constructor has already called Of, so the equal address shows that a second
    // call finds the same simulation instead of making another.
    EXPECT_EQ(&AdSimulation::Of(engine), &sim);
    EXPECT_EQ(engine.GetSystem<AdSimulation>(), &sim);
}

TEST_F(AdSimulationTest, LoadAnswersFromTheFramePumpAfterTheLatency) {
    struct Case {
        bool fill;
        bool online;
        std::string error;  // empty: an advert arrives
    };
    for (const Case& c : {Case{true, true, ""}, Case{false, true, "No fill."},
                          Case{true, false, "Network error."}}) {
        // Both conditions are set anew for each case, so the "No fill." case does not leak into
        // the offline one.
        sim.settings().fill = c.fill;
        engine.device().SetInternetReachable(c.online);
        int answers = 0;
        std::shared_ptr<FullScreenAd> got;
        std::optional<adnet::AdError> error;
        sim.network().Load(AdFormat::Interstitial, "unit", [&](auto ad, auto e) {
            ++answers;
            got = ad;
            error = e;
        });
        EXPECT_EQ(answers, 0) << "never from inside Load";
        // 0.45 s falls short of the 0.5 s latency and the next 0.1 s passes it at 0.55 s, which
        // pins the answer between the two.
        Run(0.45);
        EXPECT_EQ(answers, 0) << "not before the latency";
        Run(0.1);
        ASSERT_EQ(answers, 1);
        if (c.error.empty()) {
            ASSERT_TRUE(got);
            EXPECT_FALSE(error);
            EXPECT_EQ(got->unitId(), "unit");
            EXPECT_TRUE(got->CanShowAd());
        } else {
            EXPECT_FALSE(got);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->message, c.error);
        }
    }
}

TEST_F(AdSimulationTest, WatchedRewardedAdRewardsThenClosesAndCannotBeShownAgain) {
    auto ad = Loaded(AdFormat::Rewarded, "r");
    ASSERT_TRUE(ad);
    Watch(ad);
    EXPECT_TRUE(events.empty()) << "never from inside Show";
    // The advert is used up as soon as Show is called, before its first event arrives.
    EXPECT_FALSE(ad->CanShowAd());
    Time::SetTimeScale(0);  // the advert plays in real time
    // 4.9 s ends just before the 5 s watch time and the next 0.2 s goes past it. Both events then
    // arrive together, the reward ahead of the close.
    Run(4.9);
    EXPECT_TRUE(events.empty());
    Run(0.2);
    EXPECT_THAT(events, ElementsAre("reward", "closed"));

    // Calls Show again on the spent advert. The refusal is also heard in a later frame, and the
    // request is logged all the same, which is why Shown has two entries for one advert played.
    Watch(ad);
    Step();
    EXPECT_THAT(events, ElementsAre("reward", "closed", "failed: The ad has already been shown."));
    EXPECT_THAT(sim.Shown(), ElementsAre("rewarded r", "rewarded r"));
}

TEST_F(AdSimulationTest, ClosingEarlyOrAnInterstitialEarnsNoReward) {
    sim.settings().player = PlayerBehaviour::CloseEarly;
    Watch(Loaded(AdFormat::Rewarded, "r"));
    // The simulated player closes at 1 s, so 1.1 s is enough to see the close, and the 5 s that a
    // reward needs are not reached.
    Run(1.1);
    EXPECT_THAT(events, ElementsAre("closed"));

    events.clear();
    sim.settings().player = PlayerBehaviour::Watch;
    Watch(Loaded(AdFormat::Interstitial, "i"));
    // Here the whole 5 s are watched, so the missing reward is due to the format and not to an
    // early close.
    Run(5.1);
    EXPECT_THAT(events, ElementsAre("closed"));
}

TEST_F(AdSimulationTest, OnlyOneFullScreenAdAtATime) {
    auto first = Loaded(AdFormat::Interstitial, "a");
    // Both are loaded before either is shown, so the second one's refusal can only come from the
    // first being up.
    auto second = Loaded(AdFormat::Interstitial, "b");
    Watch(first);
    EXPECT_FALSE(second->CanShowAd());
    Watch(second);
    Step();
    EXPECT_THAT(events, ElementsAre("failed: Another full-screen ad is showing."));
    // By now the first has closed. The second can be shown although its earlier Show failed: a
    // refusal does not use up an advert, while playing it does.
    Run(5.1);
    EXPECT_TRUE(second->CanShowAd());
}

TEST_F(AdSimulationTest, DestroyedAdDropsItsPendingEvents) {
    auto ad = Loaded(AdFormat::Rewarded, "r");
    Watch(ad);
    ad->Destroy();
    // 6 s outlasts the 5 s watch time, so a reward or close still pending after Destroy would have
    // arrived by now.
    Run(6);
    EXPECT_TRUE(events.empty());
    EXPECT_THAT(sim.log(), ElementsAre("load rewarded r", "show rewarded r", "destroy rewarded r"));
}

TEST_F(AdSimulationTest, BannerStartsVisibleAndShowsOnceFilled) {
    auto banner = sim.network().CreateBannerView("b", adnet::AdSize::MediumRectangle(),
                                                 adnet::AdPosition::TopRight);
    bool loaded = false;
    banner->OnBannerAdLoaded = [&] { loaded = true; };
    banner->LoadAd();
    // visible tells whether the banner is meant to be seen, while onScreen also needs it to be
    // filled. Between LoadAd and the answer the first is true and the second false.
    EXPECT_TRUE(banner->visible());
    EXPECT_FALSE(banner->onScreen());
    Run(0.6);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(banner->onScreen());
    banner->Hide();
    EXPECT_FALSE(banner->onScreen());
    // There is no "show" entry, because the banner came up by being filled and the log records
    // requests, not what appears.
    EXPECT_THAT(sim.log(), ElementsAre("load banner b", "hide banner b"));
}

TEST_F(AdSimulationTest, LogKeepsTheLatestRequestsAndShownReadsThem) {
    auto banner =
        sim.network().CreateBannerView("b", adnet::AdSize::Banner(), adnet::AdPosition::Bottom);
    // Creating the banner logs nothing, so these hides fill the log exactly. Each of the three
    // requests below then pushes out the oldest entry and the size stays at kLogKept.
    for (size_t i = 0; i < adnet::kLogKept; ++i) banner->Hide();
    banner->Show();
    auto ad = Loaded(AdFormat::Rewarded, "r");
    Watch(ad);
    EXPECT_EQ(sim.log().size(), adnet::kLogKept);
    EXPECT_THAT(std::vector<std::string>(sim.log().end() - 3, sim.log().end()),
                ElementsAre("show banner b", "load rewarded r", "show rewarded r"));
    // Shown picks the "show" entries out of the log and drops that word, so the hides and the load
    // are left out. An entry that has been pushed out of the log is lost to it as well.
    EXPECT_THAT(sim.Shown(), ElementsAre("banner b", "rewarded r"));
}

TEST_F(AdSimulationTest, InitialisationAndMainThreadWorkRunFromLaterPumps) {
    std::vector<std::string> order;
    sim.network().Initialize([&] {
        order.push_back("initialised");
        sim.network().RunOnMainThread([&] { order.push_back("next frame"); });
    });
    EXPECT_FALSE(sim.network().initialized());
    // The run ends on the very frame in which the start completes. The work queued from inside
    // that callback has to wait for the next pump, so a longer run would let both through and the
    // check below would fail.
    Run(0.25);
    ASSERT_THAT(order, ElementsAre("initialised"));
    EXPECT_TRUE(sim.network().initialized());
    Step();
    EXPECT_THAT(order, ElementsAre("initialised", "next frame"));
}

TEST_F(AdSimulationTest, AppStateChangesReachListenersFromThePump) {
    std::vector<adnet::AppState> heard;
    const int id =
        sim.network().AddAppStateListener([&](adnet::AppState s) { heard.push_back(s); });
    engine.device().NotifyFocus(false);
    // NotifyFocus does not call the listener itself; the next step does.
    EXPECT_TRUE(heard.empty());
    Step();
    engine.device().NotifyFocus(true);
    Step();
    EXPECT_THAT(heard, ElementsAre(adnet::AppState::Background, adnet::AppState::Foreground));
    // The id from AddAppStateListener is what removes the listener. The step after the third
    // change gives it the chance to be called, and the count stays at 2.
    sim.network().RemoveAppStateListener(id);
    engine.device().NotifyFocus(false);
    Step();
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AdSimulationTest, VideoNetworkPlaysALoadedPlacementOnce) {
    adnet::VideoNetwork& video = sim.video();
    std::vector<std::string> heard;
    adnet::VideoListener l;
    l.onInitializationComplete = [&] { heard.push_back("init"); };
    l.onAdLoaded = [&](const std::string& p) { heard.push_back("loaded " + p); };
    l.onShowFailure = [&](const std::string& p, const adnet::AdError& e) {
        heard.push_back("failed " + p + ": " + e.message);
    };
    l.onShowComplete = [&](const std::string& p, bool completed) {
        heard.push_back("complete " + p + (completed ? " watched" : " skipped"));
    };

    video.Show("vid", l);  // nothing loaded yet: asked all the same, and it fails
    video.Initialize("1234567", true, l);
    // The start has to finish before Load, which is otherwise answered with "Not initialized." The
    // failure of the early Show is also delivered during this run, ahead of "init".
    Run(0.3);
    video.Load("vid", l);
    Run(0.6);
    video.Show("vid", l);
    Run(5.1);
    // Playing used up the placement, so without another Load this Show fails just as the first one
    // did.
    video.Show("vid", l);
    Step();
    EXPECT_THAT(heard, ElementsAre("failed vid: Placement not loaded.", "init", "loaded vid",
                                   "complete vid watched", "failed vid: Placement not loaded."));
    EXPECT_TRUE(video.testMode());
    EXPECT_EQ(video.gameId(), "1234567");
    // Requests are logged in call order whether or not they succeed: three shows, of which one
    // played.
    EXPECT_THAT(sim.log(), ElementsAre("show video vid", "initialize video 1234567 test-mode",
                                       "load video vid", "show video vid", "show video vid"));
}

TEST_F(AdSimulationTest, VideoNetworkRefusesToLoadBeforeItHasStarted) {
    std::string why;
    adnet::VideoListener l;
    l.onAdFailedToLoad = [&](const std::string&, const adnet::AdError& e) { why = e.message; };
    sim.video().Load("vid", l);
    Run(0.6);
    EXPECT_EQ(why, "Not initialized.");
    EXPECT_FALSE(sim.video().IsLoaded("vid"));
}

// A person at the window: the advert stays up until closed, and a rewarded one pays only when
// it is closed after its full watch time.
TEST_F(AdSimulationTest, APersonClosesTheAdvertAndIsPaidOnlyAfterTheWholeVideo) {
    sim.settings().player = PlayerBehaviour::Person;
    // 3 s is short of the 5 s watch time and gives only the close; 5.5 s is past it and gives the
    // reward as well. At 5.5 s a simulated player's advert would already be gone, while this one
    // is still up.
    for (const double closeAfter : {3.0, 5.5}) {
        SCOPED_TRACE(closeAfter);
        events.clear();
        auto ad = Loaded(AdFormat::Rewarded, "unit");
        ASSERT_NE(ad, nullptr);
        Watch(ad);
        Run(closeAfter);
        ASSERT_TRUE(sim.FullScreen().has_value()) << "still up: nobody closed it";
        EXPECT_TRUE(sim.FullScreen()->byPerson);
        EXPECT_NEAR(sim.FullScreen()->shownSeconds, closeAfter, 0.05);
        EXPECT_TRUE(events.empty());
        // Returns true because a person's advert was up to be closed. The events follow in the
        // next step.
        EXPECT_TRUE(sim.CloseFullScreen());
        Step();
        EXPECT_FALSE(sim.FullScreen().has_value());
        if (closeAfter < 5)
            EXPECT_THAT(events, ElementsAre("closed"));
        else
            EXPECT_THAT(events, ElementsAre("reward", "closed"));
    }
    EXPECT_FALSE(sim.CloseFullScreen()) << "nothing left to close";
}

TEST_F(AdSimulationTest, TheScreenShowsTheAutomaticAdvertAndTheBannersOnIt) {
    auto ad = Loaded(AdFormat::Interstitial, "inter");
    Watch(ad);
    Step();
    ASSERT_TRUE(sim.FullScreen().has_value());
    EXPECT_EQ(sim.FullScreen()->unit, "inter");
    EXPECT_FALSE(sim.FullScreen()->byPerson);
    // False has two meanings: nothing is showing, or, as here, the advert is not a person's to
    // close. It stays up until the run below passes its 5 s.
    EXPECT_FALSE(sim.CloseFullScreen()) << "the simulated player closes it, nobody else";
    Run(5.1);
    EXPECT_FALSE(sim.FullScreen().has_value());

    auto banner = sim.network().CreateBannerView("small", adnet::AdSize::Banner(),
                                                 adnet::AdPosition::TopRight);
    EXPECT_TRUE(sim.Banners().empty()) << "not loaded yet";
    banner->LoadAd();
    Run(0.6);
    ASSERT_EQ(sim.Banners().size(), 1u);
    EXPECT_EQ(sim.Banners()[0].size, adnet::AdSize::Banner());
    banner->Hide();
    // The list follows what is on the screen, so hiding a loaded banner takes it out at once,
    // without a step.
    EXPECT_TRUE(sim.Banners().empty());
    banner.reset();
}

}  // namespace
}  // namespace wf::test
