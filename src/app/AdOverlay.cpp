/*
 * Turns the advert simulation's current state into a flat list of boxes, and passes clicks back to
 * it. Layout keeps nothing between calls: it adds the banners first, then, if a full-screen advert
 * is up, its panel, title and countdown line. Click reads the same full-screen state and the same
 * CloseButton rectangle, so the drawn button and its hit area cannot drift apart.
 */
#include "app/AdOverlay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Canvas.h"
#include "platform/adnet/AdSimulation.h"

namespace wf {
namespace {

const char* Title(adnet::AdFormat format) {
    switch (format) {
        case adnet::AdFormat::Rewarded:
            return "Rewarded video";
        case adnet::AdFormat::RewardedInterstitial:
            return "Rewarded advert";
        case adnet::AdFormat::AppOpen:
            return "Welcome back";
        case adnet::AdFormat::Video:
            return "Video advert";
        default:
            return "Advert";
    }
}

// Banners at the same corner stack downwards instead of covering each other.
Rect BannerRect(adnet::AdSize size, adnet::AdPosition position, float* topRightY) {
    const vec2 ref = Canvas::kReferenceSize;
    const vec2 s(static_cast<float>(size.width), static_cast<float>(size.height));
    switch (position) {
        case adnet::AdPosition::Center:
            return {(ref - s) * 0.5f, (ref + s) * 0.5f};
        case adnet::AdPosition::Bottom:
            return {{(ref.x - s.x) * 0.5f, 0}, {(ref.x + s.x) * 0.5f, s.y}};
        default: {
            // topRightY holds the top edge for the next banner and y points up, so stacking
            // subtracts. Starting at 712, a banner 50 high spans 662 to 712 and leaves 654.
            const float top = *topRightY;
            *topRightY -= s.y + AdOverlay::kMargin;
            return {{ref.x - AdOverlay::kMargin - s.x, top - s.y},
                    {ref.x - AdOverlay::kMargin, top}};
        }
    }
}

}  // namespace

Rect AdOverlay::CloseButton() {
    const vec2 ref = Canvas::kReferenceSize;
    // On the 1280x720 reference this is x 1184 to 1256 and y 644 to 696.
    return {{ref.x - 96, ref.y - 76}, {ref.x - 24, ref.y - 24}};
}

std::vector<OverlayBox> AdOverlay::Layout(const adnet::AdSimulation& ads) {
    std::vector<OverlayBox> boxes;
    float topRight = Canvas::kReferenceSize.y - kMargin;
    for (const adnet::AdSimulation::BannerOnScreen& b : ads.Banners()) {
        OverlayBox box;
        box.rect = BannerRect(b.size, b.position, &topRight);
        box.color = vec4(0.93f, 0.93f, 0.9f, 0.97f);
        box.radius = 4;
        box.text = fmt::format("Advert {}x{}", b.size.width, b.size.height);
        box.textSize = b.size.height > 100 ? 26 : 18;
        box.textColor = vec4(0.35f, 0.35f, 0.4f, 1);
        boxes.push_back(box);
    }

    const auto screen = ads.FullScreen();
    if (!screen) return boxes;
    const vec2 ref = Canvas::kReferenceSize;
    boxes.push_back({{{0, 0}, ref}, vec4(0.07f, 0.07f, 0.09f, 0.97f), 0, "", 0, vec4(1)});
    boxes.push_back({{{0, ref.y * 0.5f}, {ref.x, ref.y * 0.5f + 90}},
                     vec4(0),
                     0,
                     Title(screen->format),
                     56,
                     vec4(1)});
    const double left = screen->watchSeconds - screen->shownSeconds;
    const bool rewarded = adnet::EarnsReward(screen->format);
    std::string line;
    if (left > 0) {
        // Rounded up, so the count does not reach 0 while time is left: 4.2 s reads 5 and 0.3 s
        // reads 1.
        const int seconds = static_cast<int>(std::ceil(left));
        line = screen->byPerson && rewarded ? fmt::format("Reward in {} s", seconds)
                                            : fmt::format("{} s", seconds);
    } else if (rewarded) {
        line = "Reward earned";
    }
    // The line is empty once an advert without a reward has run its time; the box is added all the
    // same.
    boxes.push_back({{{0, ref.y * 0.5f - 80}, {ref.x, ref.y * 0.5f - 10}},
                     vec4(0),
                     0,
                     line,
                     34,
                     vec4(0.85f, 0.85f, 0.9f, 1)});
    if (screen->byPerson) {
        boxes.push_back({CloseButton(), vec4(0.3f, 0.3f, 0.34f, 1), 8, "✕", 36, vec4(1)});
    }
    return boxes;
}

bool AdOverlay::Click(adnet::AdSimulation& ads, vec2 pointer) {
    const auto screen = ads.FullScreen();
    if (!screen) return false;
    // A click that misses the button is still taken, as is one while the simulated player watches.
    // Closing does not wait for the countdown.
    if (screen->byPerson && CloseButton().Contains(pointer)) ads.CloseFullScreen();
    return true;
}

}  // namespace wf
