/*
 * Turns each request into a log line and a later listener call posted to the shared core, so no
 * listener runs inside Initialize, Load or Show. Load puts a placement's name into loaded_ when
 * its event succeeds; Show takes it out again and leaves the timing of the playback to
 * Core::BeginShowing.
 */
#include "platform/adnet/VideoNetwork.h"

#include <utility>

#include "platform/adnet/SimCore.h"

namespace adnet {

VideoNetwork::VideoNetwork(std::shared_ptr<detail::Core> core) : core_(std::move(core)) {}

bool VideoNetwork::isSupported() const {
    return core_->settings.videoSupported;
}

void VideoNetwork::Initialize(std::string gameId, bool testMode, VideoListener listener) {
    core_->Record("initialize video " + gameId + (testMode ? " test-mode" : ""));
    gameId_ = std::move(gameId);
    testMode_ = testMode;
    core_->Post(core_->settings.initLatency, [this, l = std::move(listener)] {
        if (!isSupported()) {
            if (l.onInitializationFailed)
                l.onInitializationFailed(AdError{"Not supported on this device."});
            return;
        }
        initialized_ = true;
        if (l.onInitializationComplete) l.onInitializationComplete();
    });
}

void VideoNetwork::Load(std::string placement, VideoListener listener) {
    core_->Record("load video " + placement);
    core_->Post(core_->settings.loadLatency,
                [this, p = std::move(placement), l = std::move(listener)] {
                    // The conditions are read when the event runs, not when Load is called, so a
                    // load requested before initialisation finishes can still succeed if
                    // initialisation completes first. The first failing condition names the error:
                    // offline with no fill reports "Network error."
                    const char* why = !initialized_           ? "Not initialized."
                                      : !core_->Online()      ? "Network error."
                                      : !core_->settings.fill ? "No fill."
                                                              : nullptr;
                    if (why) {
                        if (l.onAdFailedToLoad) l.onAdFailedToLoad(p, AdError{why});
                        return;
                    }
                    loaded_.insert(p);
                    if (l.onAdLoaded) l.onAdLoaded(p);
                });
}

void VideoNetwork::Show(std::string placement, VideoListener listener) {
    core_->Record("show video " + placement);
    if (!IsLoaded(placement) || core_->fullScreenShowing) {
        // A placement refused because the screen is taken stays loaded and can be shown later. The
        // error is built here, before the name is moved into the event.
        const AdError error{IsLoaded(placement) ? "Another full-screen ad is showing."
                                                : "Placement not loaded."};
        core_->Post(0, [p = std::move(placement), l = std::move(listener), error] {
            if (l.onShowFailure) l.onShowFailure(p, error);
        });
        return;
    }
    loaded_.erase(placement);
    // Posted before BeginShowing posts any ending, so the start comes first even with a watch time
    // of 0. It copies the listener, which the completion function below still needs.
    core_->Post(0, [p = placement, l = listener] {
        if (l.onShowStart) l.onShowStart(p);
    });
    core_->BeginShowing(AdFormat::Video, placement, this,
                        [p = placement, l = std::move(listener)](bool watched) {
                            if (l.onShowComplete) l.onShowComplete(p, watched);
                        });
}

}  // namespace adnet
