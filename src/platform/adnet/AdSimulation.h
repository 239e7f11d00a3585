// The simulated advert networks of one engine, and the knobs tests and the app turn: fill,
// latency and what the player does with a full-screen advert. Nothing goes over the network.
//
// It is an engine system: its Tick is the pump that delivers every due network event, so
// events arrive in the frame's system step, on the main thread. Delays run in unscaled time.
// The log records every request the game made of either network, one line each:
//   "initialize ads", "initialize video GAMEID[ test-mode]",
//   "load FORMAT UNIT", "show FORMAT UNIT", "hide banner UNIT", "destroy FORMAT UNIT"
// with FORMAT as FormatName gives it ("video" for the second network's placements).
// Only the latest kLogKept lines are kept: a long session would otherwise hold every request.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/adnet/AdTypes.h"

namespace adnet {

namespace detail {
class Core;
}
class AdNetwork;
class VideoNetwork;

class AdSimulation : public wf::EngineSystem {
public:
    // The engine's simulation, added on first use. Call it outside the systems' tick (a
    // component's Awake, set-up code) the first time: adding a system while they tick is not
    // allowed.
    static AdSimulation& Of(wf::Engine& engine);

    explicit AdSimulation(wf::Engine& engine);
    ~AdSimulation() override;

    SimSettings& settings();
    AdNetwork& network();   // the first network
    VideoNetwork& video();  // the second network

    // What the screen shows, for the window to draw.
    struct FullScreenView {
        AdFormat format;
        std::string unit;
        double shownSeconds;  // unscaled seconds since it came up
        double watchSeconds;  // until it counts as watched to the end
        bool byPerson;        // stays until CloseFullScreen
    };
    std::optional<FullScreenView> FullScreen() const;
    // The person's close button: a rewarded advert pays only if closed after its watch time.
    bool CloseFullScreen();
    struct BannerOnScreen {
        std::string unit;
        AdSize size;
        AdPosition position;
    };
    std::vector<BannerOnScreen> Banners() const;

    const std::deque<std::string>& log() const;
    // The "show ..." lines of the log, without "show ": what the game asked to put on screen
    // (as far back as the log goes).
    std::vector<std::string> Shown() const;
    void ClearLog();
    size_t pendingEvents() const;

    void Tick(float dt) override;

private:
    std::shared_ptr<detail::Core> core_;
    std::unique_ptr<AdNetwork> network_;
    std::unique_ptr<VideoNetwork> video_;
};

}  // namespace adnet
