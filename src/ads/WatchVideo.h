// The gateway every "watch a video for a reward" button goes through. It shows the rewarded
// advert, else the rewarded interstitial, and runs the watched callback when the network reports
// the reward. With neither slot filled it runs the not-watched callback before returning. An
// advert closed early, or one the network fails to show, runs neither.
#pragma once

#include <functional>

class WatchVideo {
public:
    using VideoWatchedCallback = std::function<void()>;
    using VideoNotWatchedCallback = std::function<void()>;

    // The pair of the last WatchRewardedVideo call; a reward reported later runs this pair's.
    static VideoWatchedCallback currentVideoWatchedCallback;
    static VideoNotWatchedCallback currentVideoNotWatchedCallback;

    static void WatchRewardedVideo(VideoWatchedCallback videoWatched,
                                   VideoNotWatchedCallback videoNotWatched);
    static void VideoWatched();
    static void VideoNotWatched();

    static void ResetStatics();
};
