#include "ads/WatchVideo.h"

#include <utility>

#include "ads/AdManager.h"
#include "platform/adnet/FullScreenAd.h"

WatchVideo::VideoWatchedCallback WatchVideo::currentVideoWatchedCallback;
WatchVideo::VideoNotWatchedCallback WatchVideo::currentVideoNotWatchedCallback;

void WatchVideo::WatchRewardedVideo(VideoWatchedCallback videoWatched,
                                    VideoNotWatchedCallback videoNotWatched) {
    currentVideoWatchedCallback = std::move(videoWatched);
    currentVideoNotWatchedCallback = std::move(videoNotWatched);
    // No readiness or internet test: a slot that cannot show fails inside the network, silently.
    const auto onReward = [](const adnet::Reward&) { VideoWatched(); };
    if (AdManager* m = AdManager::instance) {
        if (m->_rewardedAd) {
            m->_rewardedAd->Show(onReward);
            return;
        }
        if (m->_rewardedInterstitialAd) {
            m->_rewardedInterstitialAd->Show(onReward);
            return;
        }
    }
    VideoNotWatched();
}

void WatchVideo::VideoWatched() {
    // A copy: the callback may start another video and so replace the stored pair.
    VideoWatchedCallback run = currentVideoWatchedCallback;
    if (run) run();
}

void WatchVideo::VideoNotWatched() {
    VideoNotWatchedCallback run = currentVideoNotWatchedCallback;
    if (run) run();
}

void WatchVideo::ResetStatics() {
    currentVideoWatchedCallback = nullptr;
    currentVideoNotWatchedCallback = nullptr;
}
