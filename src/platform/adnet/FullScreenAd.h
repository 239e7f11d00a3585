// A loaded full-screen advert of the first network: interstitial, rewarded, rewarded
// interstitial or app-open. Each can be shown once; its events come from the frame's pump, on
// the main thread, never from inside Show.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/adnet/AdTypes.h"

namespace adnet {

namespace detail {
class Core;
}

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    // Made by AdNetwork::Load when a load succeeds.
    FullScreenAd(std::weak_ptr<detail::Core> core, AdFormat format, std::string unitId);

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }

    // Not shown yet, not destroyed, and no other full-screen advert is on screen.
    bool CanShowAd() const;
    // Recorded as "show FORMAT UNIT" whether or not it can be shown. If it cannot, only
    // OnAdFullScreenContentFailed follows. Watched to the end, a rewarded format calls
    // onUserEarnedReward and then closes; closed early, it only closes.
    void Show(std::function<void(const Reward&)> onUserEarnedReward = {});
    // Drops it and every event still due for it.
    void Destroy();

    bool showing() const { return showing_; }
    bool shown() const { return shown_; }
    bool destroyed() const { return destroyed_; }

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;

private:
    void EndShowing();

    std::weak_ptr<detail::Core> core_;
    AdFormat format_;
    std::string unitId_;
    bool shown_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
};

}  // namespace adnet
