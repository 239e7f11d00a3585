// The advert operations the game flow calls at fixed moments. Every guarded operation returns at
// once; the flow never waits for an advert. The live manager survives scene loads.
//
// Guards, in the order each operation lists them: the internet guard reads reachability into
// isInternet and stops without it; the initialisation guard starts initialisation and stops when
// it has not been started yet. Slots hold the first network's adverts; an empty or not-ready
// slot shows nothing.
#pragma once

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "platform/adnet/AdTypes.h"

namespace adnet {
class AdNetwork;
class BannerView;
class FullScreenAd;
class VideoNetwork;
}  // namespace adnet

class AdManager : public wf::Behaviour {
public:
    static AdManager* instance;

    // The first network's ad units and the second network's game and placement.
    static std::string _smallBannerId;
    static std::string _largeBannerId;
    static std::string _loadingBannerId;
    static std::string _interstitialAdLowId;
    static std::string _interstitialAdHighId;
    static std::string _interstitialAdHighIdLoading;
    static std::string _rewardedId;
    static std::string _rewardedInterstitialId;
    static std::string _appOpenId;
    static std::string _videoAdsId;
    static std::string _videoAdsPlacement;

    bool isAdInitialized = false;
    bool isInternet = false;

    std::shared_ptr<adnet::FullScreenAd> _appOpenAd;
    std::time_t _expireTime = 0;  // local seconds (Device::localSeconds)
    std::chrono::seconds TIMEOUT = std::chrono::hours(4);
    std::shared_ptr<adnet::BannerView> _bannerViewSmall;         // 320x50, top-right
    std::shared_ptr<adnet::BannerView> _bannerViewLarge;         // 300x250, top-right
    std::shared_ptr<adnet::BannerView> _bannerViewLargeLoading;  // 300x250, top-right
    std::shared_ptr<adnet::FullScreenAd> _interstitialAdHigh;
    std::shared_ptr<adnet::FullScreenAd> _interstitialAdHighLoading;
    std::shared_ptr<adnet::FullScreenAd> _interstitialAdLow;
    std::shared_ptr<adnet::FullScreenAd> _rewardedAd;
    std::shared_ptr<adnet::FullScreenAd> _rewardedInterstitialAd;

    void ShowInterstitial();
    void ShowInterstitialLoading();
    void Add1();
    void ShowSmallBanner();
    void HideSmallBanner();
    void ShowSettingBanner();
    void HideSettingBanner();
    void ShowSuccessBanner();
    void HideSuccessBanner();
    void ShowLoadingBanner();
    void HideLoadingBanner();
    void ShowAppOpenAd();
    void RateUs();
    void MoreGames();

    // Reads reachability into isInternet.
    bool IsInternetConnection();
    // Starting the networks themselves belongs to the start-up; for now starting initialisation
    // only records that it began, and only while online.
    void InitializeAds();
    // Asks the second network to show its video placement.
    void ShowNonRewardedAd();

    // START-UP'S JOB: fills every slot from the first network, in the start-up's order (app-open,
    // the three banners, then the interstitials, rewarded and rewarded interstitial). The start-up
    // will call it once the network reports it is ready; until then tests and tools call it.
    void LoadAll();

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(wf::TypeBuilder<AdManager>& t);

private:
    using Slot = std::shared_ptr<adnet::FullScreenAd> AdManager::*;
    using BannerSlot = std::shared_ptr<adnet::BannerView> AdManager::*;

    bool InternetGuard() { return IsInternetConnection(); }
    bool InitializationGuard();
    static bool Ready(const std::shared_ptr<adnet::FullScreenAd>& ad);
    void LoadSlot(adnet::AdFormat format, const std::string& unitId, Slot slot);
    void LoadBanner(const std::string& unitId, adnet::AdSize size, BannerSlot slot);
    adnet::AdNetwork& Network() const;
    adnet::VideoNetwork& Video() const;
};
