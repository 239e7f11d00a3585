// The first advert network: banners and the full-screen formats, loaded by ad-unit identifier.
// Every callback it makes (initialisation complete, load results, advert events, app-state
// changes) comes from the frame's pump on the main thread, never from inside the call that
// caused it, so a handler may change scene objects directly.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adnet/AdTypes.h"

namespace adnet {

namespace detail {
class Core;
}
class BannerView;
class FullScreenAd;

class AdNetwork {
public:
    // On success the advert and no error; on failure no advert and the error.
    using LoadCallback =
        std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

    explicit AdNetwork(std::shared_ptr<detail::Core> core);

    // onComplete follows once, after the simulation's start-up latency.
    void Initialize(std::function<void()> onComplete);
    bool initialized() const { return initialized_; }

    // Kept for callers that ask for it; the simulation raises every event on the main thread.
    void RaiseAdEventsOnMainThread(bool on) { eventsOnMainThread_ = on; }
    bool raisesAdEventsOnMainThread() const { return eventsOnMainThread_; }
    // The network's main-thread executor: runs `action` at the next pump.
    void RunOnMainThread(std::function<void()> action);

    std::shared_ptr<BannerView> CreateBannerView(std::string unitId, AdSize size,
                                                 AdPosition position);
    // A full-screen format, recorded as "load FORMAT UNIT". Fails with "No fill." when the
    // simulation does not fill and "Network error." while the device is offline.
    void Load(AdFormat format, std::string unitId, LoadCallback callback);

    // Foreground/background changes of the app; the id removes the listener.
    int AddAppStateListener(std::function<void(AppState)> listener);
    void RemoveAppStateListener(int id);

private:
    std::shared_ptr<detail::Core> core_;
    bool initialized_ = false;
    bool eventsOnMainThread_ = false;
};

}  // namespace adnet
