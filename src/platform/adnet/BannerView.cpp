/*
 * Keeps a banner's visible, loaded and destroyed flags and logs each change asked of it. A load is
 * answered later through the core's queue, and destruction is final: requests after it are ignored
 * and unlogged.
 */
#include "platform/adnet/BannerView.h"

#include <utility>

#include "platform/adnet/SimCore.h"

namespace adnet {

BannerView::BannerView(std::weak_ptr<detail::Core> core, std::string unitId, AdSize size,
                       AdPosition position)
    : core_(std::move(core)), unitId_(std::move(unitId)), size_(size), position_(position) {}

void BannerView::Record(const char* action) const {
    if (auto core = core_.lock()) core->Record(std::string(action) + " banner " + unitId_);
}

void BannerView::LoadAd() {
    auto core = core_.lock();
    if (!core || destroyed_) return;
    Record("load");
    // The queued event holds the banner weakly, so a pending load does not keep a dropped one
    // alive. This needs the banner to be owned by a shared pointer.
    std::weak_ptr<BannerView> weak = weak_from_this();
    detail::Core* c = core.get();
    core->Post(core->settings.loadLatency, [weak, c] {
        auto self = weak.lock();
        // The banner may have been dropped or destroyed during the latency; then neither handler
        // runs.
        if (!self || self->destroyed_) return;
        if (!c->Online()) {
            if (self->OnBannerAdLoadFailed) self->OnBannerAdLoadFailed(AdError{"Network error."});
        } else if (!c->settings.fill) {
            // A failed load leaves loaded_ as it was, so a banner filled earlier stays on screen.
            if (self->OnBannerAdLoadFailed) self->OnBannerAdLoadFailed(AdError{"No fill."});
        } else {
            // Set before the handler, which can then already rely on loaded() and onScreen().
            self->loaded_ = true;
            if (self->OnBannerAdLoaded) self->OnBannerAdLoaded();
        }
    });
}

void BannerView::Show() {
    if (destroyed_) return;
    Record("show");
    visible_ = true;
}

void BannerView::Hide() {
    if (destroyed_) return;
    Record("hide");
    visible_ = false;
}

void BannerView::Destroy() {
    if (destroyed_) return;
    Record("destroy");
    destroyed_ = true;
    loaded_ = false;
}

}  // namespace adnet
