// Shared state of the simulated networks: the settings, the request log, the one full-screen
// slot on screen and the queue of events waiting for the frame's pump. Only the adnet sources
// include this.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/adnet/AdTypes.h"

namespace wf {
class Engine;
}

namespace adnet {
class BannerView;
}

namespace adnet::detail {

// The full-screen advert on screen, of either network.
struct Screen {
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    double since = 0;
    double watchSeconds = 0;
    bool byPerson = false;
    const void* owner = nullptr;
    uint64_t id = 0;
    std::function<void(bool watched)> end;  // runs once, from the pump
};

class Core {
public:
    explicit Core(wf::Engine& engine);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    wf::Engine& engine;
    SimSettings settings;
    std::deque<std::string> log;  // the latest kLogKept requests
    bool fullScreenShowing = false;
    std::optional<Screen> screen;
    std::vector<std::weak_ptr<BannerView>> banners;

    double Now() const;  // unscaled seconds of the engine
    bool Online() const;
    void Record(std::string line) {
        log.push_back(std::move(line));
        if (log.size() > kLogKept) log.pop_front();
    }
    // How long a full-screen advert stays up with the current player behaviour.
    double ShowSeconds() const;
    // Puts a full-screen advert up. Unless a person closes it, it ends by itself after
    // ShowSeconds; `end` hears whether it was watched to the end.
    void BeginShowing(AdFormat format, std::string unit, const void* owner,
                      std::function<void(bool watched)> end);
    // The person's close button: the advert ends in the next pump. False unless a person's
    // advert is up.
    bool CloseByPerson();
    // The advert of `owner` leaves the screen without ending (it was destroyed).
    void DropShowing(const void* owner);

    // Runs `event` from the pump once `delay` seconds have passed; never from inside the call
    // that posts it. Events posted while the pump runs wait for the next pump.
    void Post(double delay, std::function<void()> event);
    void Pump();
    size_t pending() const { return queue_.size(); }

    int AddAppStateListener(std::function<void(AppState)> listener);
    void RemoveAppStateListener(int id);

private:
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> run;
    };
    void NotifyAppState(AppState state);

    void FinishShowing(uint64_t id, bool watched);

    std::vector<Pending> queue_;
    uint64_t nextScreen_ = 0;
    uint64_t nextOrder_ = 0;
    int focusListener_ = 0;
    std::vector<std::pair<int, std::function<void(AppState)>>> appListeners_;
    int nextAppListener_ = 1;
};

}  // namespace adnet::detail
