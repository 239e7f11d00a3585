// Shared state of the simulated networks: the settings, the request log, the one full-screen
// slot on screen and the queue of events waiting for the frame's pump. Only the adnet sources
// include this.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/adnet/AdTypes.h"

namespace wf {
class Engine;
}

namespace adnet::detail {

class Core {
public:
    explicit Core(wf::Engine& engine);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    wf::Engine& engine;
    SimSettings settings;
    std::vector<std::string> log;
    bool fullScreenShowing = false;

    double Now() const;  // unscaled seconds of the engine
    bool Online() const;
    void Record(std::string line) { log.push_back(std::move(line)); }
    // How long a full-screen advert stays up with the current player behaviour.
    double ShowSeconds() const;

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

    std::vector<Pending> queue_;
    uint64_t nextOrder_ = 0;
    int focusListener_ = 0;
    std::vector<std::pair<int, std::function<void(AppState)>>> appListeners_;
    int nextAppListener_ = 1;
};

}  // namespace adnet::detail
