// The window's picture of the adverts: banners top right at their sizes, a full-screen advert
// that swallows clicks and closes only from its close button.
#include "app/AdOverlay.h"

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "platform/adnet/AdNetwork.h"
#include "platform/adnet/AdSimulation.h"
#include "platform/adnet/BannerView.h"
#include "platform/adnet/FullScreenAd.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

class AdOverlayTest : public EngineTest {
protected:
    // Bound after the base class has built its engine, so the simulation is that of this test.
    adnet::AdSimulation& sim = adnet::AdSimulation::Of(engine);
};

TEST_F(AdOverlayTest, BannersStackAtTheTopRightInTheirSizes) {
    auto small =
        sim.network().CreateBannerView("s", adnet::AdSize::Banner(), adnet::AdPosition::TopRight);
    auto large = sim.network().CreateBannerView("l", adnet::AdSize::MediumRectangle(),
                                                adnet::AdPosition::TopRight);
    small->LoadAd();
    large->LoadAd();
    // Loading takes simulated time, and a banner has no box to lay out before it.
    Run(1);
    const auto boxes = AdOverlay::Layout(sim);
    ASSERT_EQ(boxes.size(), 2u);
    const vec2 ref = Canvas::kReferenceSize;
    EXPECT_EQ(boxes[0].rect.size(), vec2(320, 50));
    // The top right corner of the first banner lies one margin inside the reference canvas on both
    // axes; the second is placed from the first.
    EXPECT_EQ(boxes[0].rect.max, ref - vec2(AdOverlay::kMargin));
    EXPECT_EQ(boxes[1].rect.size(), vec2(300, 250));
    // Y grows upwards on the canvas, so the lower banner has the smaller values.
    EXPECT_LT(boxes[1].rect.max.y, boxes[0].rect.min.y) << "below the first, not over it";
    EXPECT_FALSE(AdOverlay::Click(sim, ref * 0.5f)) << "banners leave the game its clicks";
}

TEST_F(AdOverlayTest, AFullScreenAdvertTakesEveryClickAndClosesFromItsButton) {
    // This player does not close the advert by itself; it stays until its close button is clicked.
    sim.settings().player = adnet::PlayerBehaviour::Person;
    std::shared_ptr<adnet::FullScreenAd> ad;
    sim.network().Load(adnet::AdFormat::Rewarded, "r",
                       [&](std::shared_ptr<adnet::FullScreenAd> got, auto) { ad = got; });
    Run(1);
    ASSERT_NE(ad, nullptr);
    bool paid = false;
    ad->Show([&](const adnet::Reward&) { paid = true; });
    // Two of the five seconds pass, which leaves the "3 s" looked for below.
    Run(2);
    const auto boxes = AdOverlay::Layout(sim);
    bool countdown = false, close = false;
    for (const OverlayBox& b : boxes) {
        countdown = countdown || b.text == "Reward in 3 s";
        close = close || b.rect == AdOverlay::CloseButton();
    }
    EXPECT_TRUE(countdown);
    EXPECT_TRUE(close);

    // Click returns true when the advert takes the click, even where it has no effect.
    EXPECT_TRUE(AdOverlay::Click(sim, vec2(100, 100)));
    Step();
    EXPECT_TRUE(sim.FullScreen().has_value()) << "a click elsewhere only stays on the advert";
    // With the 2 s already run this comes to more than 5.5 s, past the end of the countdown.
    Run(3.5);
    EXPECT_TRUE(AdOverlay::Click(sim, AdOverlay::CloseButton().center()));
    Step();
    EXPECT_FALSE(sim.FullScreen().has_value());
    EXPECT_TRUE(paid);
}

}  // namespace
}  // namespace wf::test
