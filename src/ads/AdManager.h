// The one component through which the game talks to its two advert networks. The operations the
// game flow calls return at once; the flow never waits for an advert. The live manager survives
// scene loads.
//
// Start-up (Awake): the first manager publishes itself and keeps its object; a later one removes
// its own object and does nothing else. The live one starts both networks if the device is
// online; otherwise the first guarded operation that finds the device online starts them. Once
// the first network reports it is ready, every slot is loaded, app-open advert first; each
// full-screen advert that is shown and closed is replaced by a fresh load of its slot. A failed
// load is not retried.
//
// Guards, in the order each operation lists them: the internet guard reads reachability into
// isInternet and stops without it; the initialisation guard starts initialisation and stops when
// it has not been started yet. An empty or not-ready slot shows nothing.
#pragma once

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "platform/GameConfig.h"
#include "platform/adnet/AdTypes.h"

namespace adnet {
class AdNetwork;
class BannerView;
class FullScreenAd;
class VideoNetwork;
struct VideoListener;
}  // namespace adnet

class AdManager : public wf::Behaviour {
public:
    static AdManager* instance;

    // The first network's ad units and the second network's game and placement; set from
    // GameConfig at the start of a run, and to the sample units when test mode is on.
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

    bool enableTestMode = GameConfig::Ads::kTestMode;  // editor setting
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

    // ---- what the game flow calls ----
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
    // Only before _expireTime. An expired advert is neither shown nor replaced: only closing a
    // shown one loads the next.
    void ShowAppOpenAd();
    void RateUs();
    void MoreGames();

    // ---- start-up ----
    // Reads reachability into isInternet.
    bool IsInternetConnection();
    // Online only: starts both networks (each once per manager) and sets isAdInitialized
    // without waiting for them.
    void InitializeAds();
    // True once initialised; otherwise starts InitializeAds and answers false.
    bool CheckInitialization();
    void InitializeVideoAds();

    // ---- slots ----
    void CreateSmallBannerView();
    void CreateLargeBannerView();
    void CreateLargeBannerViewLoading();
    void LoadSmallBannerAd();
    void LoadLargeBannerAd();
    void LoadLargeBannerLoadingAd();
    void DestroySmallBannerAd();
    void DestroyLargeBannerAd();
    void DestroyLargeBannerLoadingAd();

    void LoadInterstitialAdLow();
    void LoadInterstitialAdHigh();
    void LoadInterstitialAdHighLoading();
    void LoadRewardedAd();
    void LoadRewardedInterstitialAd();
    void LoadAppOpenAd();
    void DestroyAdInterstitialLow();
    void DestroyAdInterstitialHigh();
    void DestroyAdInterstitialHighLoading();
    void DestroyRewardedAd();
    void DestroyRewardedInterstitialAd();
    void DestroyAppOpenAd();

    // Show the rewarded slots without granting anything; rewards go through WatchVideo.
    void ShowAd();
    void ShowRewardedInterstitialAd();

    // The second network's one placement.
    void LoadNonRewardedAd();
    void ShowNonRewardedAd();

    // Back in the foreground: the app-open advert, if it is still fresh.
    void OnAppStateChanged(adnet::AppState state);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(wf::TypeBuilder<AdManager>& t);

private:
    using Slot = std::shared_ptr<adnet::FullScreenAd> AdManager::*;
    using BannerSlot = std::shared_ptr<adnet::BannerView> AdManager::*;
    using LoadOp = void (AdManager::*)();

    bool InternetGuard() { return IsInternetConnection(); }
    bool InitializationGuard() { return CheckInitialization(); }
    static bool Ready(const std::shared_ptr<adnet::FullScreenAd>& ad);
    void UseSampleIds();
    void OnAdsInitialized();
    void LoadSlot(adnet::AdFormat format, const std::string& unitId, Slot slot, LoadOp reload);
    void DestroySlot(Slot slot);
    void CreateBanner(const std::string& unitId, adnet::AdSize size, BannerSlot slot);
    void LoadBanner(const std::string& unitId, adnet::AdSize size, BannerSlot slot);
    void DestroyBanner(BannerSlot slot);
    adnet::VideoListener Listener();
    adnet::AdNetwork& Network() const;
    adnet::VideoNetwork& Video() const;

    bool adsInitRequested_ = false;
    bool videoInitRequested_ = false;
    int appStateListener_ = 0;
};
