// A banner of the first network at a fixed size and screen position. A new view is visible;
// Show and Hide only change that, and it appears on screen once a load has filled it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/adnet/AdTypes.h"

namespace adnet {

namespace detail {
class Core;
}

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    // Made by AdNetwork::CreateBannerView.
    BannerView(std::weak_ptr<detail::Core> core, std::string unitId, AdSize size,
               AdPosition position);

    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    // Requests a fill; OnBannerAdLoaded or OnBannerAdLoadFailed follow from the pump.
    void LoadAd();
    void Show();
    void Hide();
    void Destroy();

    bool visible() const { return visible_ && !destroyed_; }
    bool loaded() const { return loaded_; }
    bool destroyed() const { return destroyed_; }
    bool onScreen() const { return visible() && loaded_; }

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;

private:
    void Record(const char* action) const;

    std::weak_ptr<detail::Core> core_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool visible_ = true;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace adnet
