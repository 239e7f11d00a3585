/*
 * Turns each request into a log line and an event queued on the shared core, whose pump later runs
 * the callback. Banners are handed out as objects that do their own loading, while full-screen
 * adverts come into being only when a load succeeds.
 */
#include "platform/adnet/AdNetwork.h"

#include <utility>

#include "platform/adnet/BannerView.h"
#include "platform/adnet/FullScreenAd.h"
#include "platform/adnet/SimCore.h"

namespace adnet {

AdNetwork::AdNetwork(std::shared_ptr<detail::Core> core) : core_(std::move(core)) {}

void AdNetwork::Initialize(std::function<void()> onComplete) {
    core_->Record("initialize ads");
    // The event captures this, so the network must still exist when the core delivers it. The flag
    // is set before the callback, which therefore sees initialized() as true.
    core_->Post(core_->settings.initLatency, [this, done = std::move(onComplete)] {
        initialized_ = true;
        if (done) done();
    });
}

void AdNetwork::RunOnMainThread(std::function<void()> action) {
    // A delay of 0 still goes through the queue, so the action does not run inside this call.
    core_->Post(0, std::move(action));
}

std::shared_ptr<BannerView> AdNetwork::CreateBannerView(std::string unitId, AdSize size,
                                                        AdPosition position) {
    auto view = std::make_shared<BannerView>(core_, std::move(unitId), size, position);
    // The core's list holds weak pointers, so the caller's pointer keeps a banner alive. Clearing
    // expired entries at each creation stops the list from growing with dropped banners.
    std::erase_if(core_->banners, [](const std::weak_ptr<BannerView>& b) { return b.expired(); });
    core_->banners.push_back(view);
    return view;
}

void AdNetwork::Load(AdFormat format, std::string unitId, LoadCallback callback) {
    core_->Record(std::string("load ") + FormatName(format) + " " + unitId);
    // The core's own queue holds this event, so a shared pointer in it would make the core keep
    // itself alive. The raw pointer serves the checks, and the weak one goes to the advert.
    detail::Core* core = core_.get();
    std::weak_ptr<detail::Core> weak = core_;
    core_->Post(core_->settings.loadLatency,
                [core, weak, format, unit = std::move(unitId), done = std::move(callback)] {
                    if (!done) return;
                    if (format == AdFormat::Banner || format == AdFormat::Video) {
                        done(nullptr, AdError{"Not a full-screen format of this network."});
                    } else if (!core->Online()) {
                        // Connection and fill are read at delivery, not at the request: going
                        // offline during the 0.5 s default latency fails the load.
                        done(nullptr, AdError{"Network error."});
                    } else if (!core->settings.fill) {
                        done(nullptr, AdError{"No fill."});
                    } else {
                        // The callback must keep this pointer, or the advert is freed once it
                        // returns.
                        done(std::make_shared<FullScreenAd>(weak, format, unit), std::nullopt);
                    }
                });
}

int AdNetwork::AddAppStateListener(std::function<void(AppState)> listener) {
    return core_->AddAppStateListener(std::move(listener));
}

void AdNetwork::RemoveAppStateListener(int id) {
    core_->RemoveAppStateListener(id);
}

}  // namespace adnet
