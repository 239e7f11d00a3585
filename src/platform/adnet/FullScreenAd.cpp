/*
 * Lets a loaded advert be shown once and reports its course through queued events. Show either
 * queues a failure or claims the screen in the core, which later calls back with whether the
 * advert was watched. Destroying it midway gives the screen back and silences the remaining
 * events.
 */
#include "platform/adnet/FullScreenAd.h"

#include <utility>

#include "platform/adnet/SimCore.h"

namespace adnet {

FullScreenAd::FullScreenAd(std::weak_ptr<detail::Core> core, AdFormat format, std::string unitId)
    : core_(std::move(core)), format_(format), unitId_(std::move(unitId)) {}

bool FullScreenAd::CanShowAd() const {
    auto core = core_.lock();
    // The last condition is shared by all adverts of the core: one on screen blocks the others.
    return core && !destroyed_ && !shown_ && !core->fullScreenShowing;
}

void FullScreenAd::Show(std::function<void(const Reward&)> onUserEarnedReward) {
    auto core = core_.lock();
    if (!core) return;
    // Logged before the check, so a refused attempt also leaves a "show" line.
    core->Record(std::string("show ") + FormatName(format_) + " " + unitId_);
    // The events hold the advert, so it stays alive until it has closed even if its slot lets go.
    std::shared_ptr<FullScreenAd> self = shared_from_this();
    if (!CanShowAd()) {
        // CanShowAd gives no reason, so the flags are tested again here; an advert both shown and
        // destroyed reports the destruction.
        const AdError error{destroyed_ ? "The ad has been destroyed."
                            : shown_   ? "The ad has already been shown."
                                       : "Another full-screen ad is showing."};
        core->Post(0, [self, error] {
            if (!self->destroyed_ && self->OnAdFullScreenContentFailed)
                self->OnAdFullScreenContentFailed(error);
        });
        return;
    }
    // Set before the core is involved, so a second Show is refused even after the first has
    // closed, since shown_ is never reset.
    shown_ = showing_ = true;
    core->Post(0, [self] {
        if (!self->destroyed_ && self->OnAdFullScreenContentOpened)
            self->OnAdFullScreenContentOpened();
    });
    // The raw pointer identifies this advert to the core; EndShowing passes the same one to
    // DropShowing.
    core->BeginShowing(format_, unitId_, this,
                       [self, reward = std::move(onUserEarnedReward)](bool watched) {
                           if (self->destroyed_) return;
                           // The reward comes before the close event. An interstitial watched to
                           // the end still pays nothing, because its format earns none.
                           if (watched && EarnsReward(self->format_) && reward) reward(Reward{});
                           // Cleared before the close handler, so calling Destroy from there does
                           // not try to drop a showing that is already over.
                           self->showing_ = false;
                           if (self->OnAdFullScreenContentClosed)
                               self->OnAdFullScreenContentClosed();
                       });
}

void FullScreenAd::Destroy() {
    if (destroyed_) return;
    if (auto core = core_.lock())
        core->Record(std::string("destroy ") + FormatName(format_) + " " + unitId_);
    // Does nothing unless the advert is on screen.
    EndShowing();
    destroyed_ = true;
}

void FullScreenAd::EndShowing() {
    if (!showing_) return;
    showing_ = false;
    if (auto core = core_.lock()) core->DropShowing(this);
}

}  // namespace adnet
