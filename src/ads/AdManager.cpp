#include "ads/AdManager.h"

#include <optional>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/GameConfig.h"
#include "platform/adnet/AdNetwork.h"
#include "platform/adnet/AdSimulation.h"
#include "platform/adnet/BannerView.h"
#include "platform/adnet/FullScreenAd.h"
#include "platform/adnet/VideoNetwork.h"

namespace {

// The published app's advert configuration.
struct AdIds {
    const char* smallBanner = "sim-app-pub-4710285936152048/2093847561";
    const char* largeBanner = "sim-app-pub-4710285936152048/3184756290";
    const char* loadingBanner = "sim-app-pub-4710285936152048/4275610938";
    const char* interstitialLow = "sim-app-pub-4710285936152048/5360192847";
    const char* interstitialHigh = "sim-app-pub-4710285936152048/6451029378";
    const char* interstitialHighLoading = "sim-app-pub-4710285936152048/7542918306";
    const char* rewarded = "sim-app-pub-4710285936152048/8631029475";
    const char* rewardedInterstitial = "sim-app-pub-4710285936152048/9720193846";
    const char* appOpen = "sim-app-pub-4710285936152048/1829304756";
    const char* videoGame = "5128374";
    const char* videoPlacement = "Interstitial_Android";
};

void ResetIds() {
    const AdIds ids;
    AdManager::_smallBannerId = ids.smallBanner;
    AdManager::_largeBannerId = ids.largeBanner;
    AdManager::_loadingBannerId = ids.loadingBanner;
    AdManager::_interstitialAdLowId = ids.interstitialLow;
    AdManager::_interstitialAdHighId = ids.interstitialHigh;
    AdManager::_interstitialAdHighIdLoading = ids.interstitialHighLoading;
    AdManager::_rewardedId = ids.rewarded;
    AdManager::_rewardedInterstitialId = ids.rewardedInterstitial;
    AdManager::_appOpenId = ids.appOpen;
    AdManager::_videoAdsId = ids.videoGame;
    AdManager::_videoAdsPlacement = ids.videoPlacement;
}

}  // namespace

AdManager* AdManager::instance = nullptr;
std::string AdManager::_smallBannerId = AdIds{}.smallBanner;
std::string AdManager::_largeBannerId = AdIds{}.largeBanner;
std::string AdManager::_loadingBannerId = AdIds{}.loadingBanner;
std::string AdManager::_interstitialAdLowId = AdIds{}.interstitialLow;
std::string AdManager::_interstitialAdHighId = AdIds{}.interstitialHigh;
std::string AdManager::_interstitialAdHighIdLoading = AdIds{}.interstitialHighLoading;
std::string AdManager::_rewardedId = AdIds{}.rewarded;
std::string AdManager::_rewardedInterstitialId = AdIds{}.rewardedInterstitial;
std::string AdManager::_appOpenId = AdIds{}.appOpen;
std::string AdManager::_videoAdsId = AdIds{}.videoGame;
std::string AdManager::_videoAdsPlacement = AdIds{}.videoPlacement;

void AdManager::Awake() {
    if (instance && instance != this) {
        gameObject().engine().Destroy(&gameObject());
        return;
    }
    instance = this;
    gameObject().engine().DontDestroyOnLoad(&gameObject());
    // Made now, outside the systems' tick, so later calls only look it up.
    adnet::AdSimulation::Of(gameObject().engine());
}

void AdManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

adnet::AdNetwork& AdManager::Network() const {
    return adnet::AdSimulation::Of(gameObject().engine()).network();
}

adnet::VideoNetwork& AdManager::Video() const {
    return adnet::AdSimulation::Of(gameObject().engine()).video();
}

bool AdManager::IsInternetConnection() {
    isInternet = gameObject().engine().device().internetReachable();
    return isInternet;
}

void AdManager::InitializeAds() {
    if (!IsInternetConnection()) return;
    isAdInitialized = true;
}

bool AdManager::InitializationGuard() {
    if (isAdInitialized) return true;
    InitializeAds();
    return false;
}

bool AdManager::Ready(const std::shared_ptr<adnet::FullScreenAd>& ad) {
    return ad && ad->CanShowAd();
}

void AdManager::ShowInterstitial() {
    if (!InternetGuard() || !InitializationGuard()) return;
    if (Ready(_interstitialAdHigh)) {
        _interstitialAdHigh->Show();
    } else if (Ready(_interstitialAdLow)) {
        _interstitialAdLow->Show();
    }
}

void AdManager::ShowInterstitialLoading() {
    if (!InternetGuard() || !InitializationGuard()) return;
    if (Ready(_interstitialAdHighLoading)) {
        _interstitialAdHighLoading->Show();
    } else if (Ready(_interstitialAdLow)) {
        _interstitialAdLow->Show();
    }
}

void AdManager::Add1() {
    if (!InternetGuard() || !InitializationGuard()) return;
    if (Ready(_interstitialAdHigh)) {
        _interstitialAdHigh->Show();
    } else if (Ready(_interstitialAdLow)) {
        _interstitialAdLow->Show();
    } else {
        ShowNonRewardedAd();  // no readiness test: the second network answers for itself
    }
}

void AdManager::ShowNonRewardedAd() {
    Video().Show(_videoAdsPlacement);
}

void AdManager::ShowSmallBanner() {
    if (!InternetGuard() || !InitializationGuard()) return;
    if (_bannerViewSmall) _bannerViewSmall->Show();
}

void AdManager::HideSmallBanner() {
    if (!InitializationGuard()) return;
    if (_bannerViewSmall) _bannerViewSmall->Hide();
}

void AdManager::ShowSettingBanner() {
    if (!InternetGuard() || !InitializationGuard()) return;
    if (_bannerViewSmall) _bannerViewSmall->Hide();
    if (_bannerViewLarge) _bannerViewLarge->Show();
}

void AdManager::HideSettingBanner() {
    if (!InitializationGuard()) return;
    if (_bannerViewLarge) _bannerViewLarge->Hide();
    if (_bannerViewSmall) _bannerViewSmall->Show();
}

void AdManager::ShowSuccessBanner() {
    if (!InternetGuard() || !InitializationGuard()) return;
    if (_bannerViewLarge) _bannerViewLarge->Show();
}

void AdManager::HideSuccessBanner() {
    if (!InitializationGuard()) return;
    if (_bannerViewLarge) _bannerViewLarge->Hide();
}

void AdManager::ShowLoadingBanner() {
    if (!InternetGuard() || !InitializationGuard()) return;
    if (_bannerViewSmall) _bannerViewSmall->Hide();
    if (_bannerViewLargeLoading) _bannerViewLargeLoading->Show();
}

void AdManager::HideLoadingBanner() {
    if (!InitializationGuard()) return;
    if (_bannerViewLargeLoading) _bannerViewLargeLoading->Hide();
    if (_bannerViewSmall) _bannerViewSmall->Show();
}

void AdManager::ShowAppOpenAd() {
    if (!Ready(_appOpenAd)) return;
    if (gameObject().engine().device().localSeconds() >= _expireTime) return;
    _appOpenAd->Show();
}

void AdManager::RateUs() {
    gameObject().engine().device().OpenURL(std::string("market://details?id=") +
                                           GameConfig::kStoreId);
}

void AdManager::MoreGames() {
    gameObject().engine().device().OpenURL(std::string("market://search?q=pub:") +
                                           GameConfig::kPublisher);
}

void AdManager::LoadAll() {
    using adnet::AdFormat;
    using adnet::AdSize;
    LoadSlot(AdFormat::AppOpen, _appOpenId, &AdManager::_appOpenAd);
    LoadBanner(_smallBannerId, AdSize::Banner(), &AdManager::_bannerViewSmall);
    LoadBanner(_largeBannerId, AdSize::MediumRectangle(), &AdManager::_bannerViewLarge);
    LoadBanner(_loadingBannerId, AdSize::MediumRectangle(), &AdManager::_bannerViewLargeLoading);
    LoadSlot(AdFormat::Interstitial, _interstitialAdLowId, &AdManager::_interstitialAdLow);
    LoadSlot(AdFormat::Interstitial, _interstitialAdHighId, &AdManager::_interstitialAdHigh);
    LoadSlot(AdFormat::Interstitial, _interstitialAdHighIdLoading,
             &AdManager::_interstitialAdHighLoading);
    LoadSlot(AdFormat::Rewarded, _rewardedId, &AdManager::_rewardedAd);
    LoadSlot(AdFormat::RewardedInterstitial, _rewardedInterstitialId,
             &AdManager::_rewardedInterstitialAd);
}

void AdManager::LoadSlot(adnet::AdFormat format, const std::string& unitId, Slot slot) {
    if (this->*slot) {
        (this->*slot)->Destroy();
        (this->*slot).reset();
    }
    // The answer comes from a later frame: the manager may be gone by then.
    wf::Ref<AdManager> self = this;
    Network().Load(format, unitId,
                   [self, format, slot](std::shared_ptr<adnet::FullScreenAd> ad,
                                        std::optional<adnet::AdError> error) {
                       AdManager* m = self.get();
                       if (!m || !ad || error) return;  // a failed load leaves the slot empty
                       m->*slot = std::move(ad);
                       if (format == adnet::AdFormat::AppOpen)
                           m->_expireTime = m->gameObject().engine().device().localSeconds() +
                                            m->TIMEOUT.count();
                   });
}

void AdManager::LoadBanner(const std::string& unitId, adnet::AdSize size, BannerSlot slot) {
    if (this->*slot) (this->*slot)->Destroy();
    this->*slot = Network().CreateBannerView(unitId, size, adnet::AdPosition::TopRight);
    (this->*slot)->LoadAd();
    (this->*slot)->Hide();
}

void AdManager::Reflect(wf::TypeBuilder<AdManager>& t) {
    t.field("isAdInitialized", &AdManager::isAdInitialized)
        .field("isInternet", &AdManager::isInternet);
    t.op("ShowInterstitial", &AdManager::ShowInterstitial)
        .op("ShowInterstitialLoading", &AdManager::ShowInterstitialLoading)
        .op("Add1", &AdManager::Add1)
        .op("ShowSmallBanner", &AdManager::ShowSmallBanner)
        .op("HideSmallBanner", &AdManager::HideSmallBanner)
        .op("ShowSettingBanner", &AdManager::ShowSettingBanner)
        .op("HideSettingBanner", &AdManager::HideSettingBanner)
        .op("ShowSuccessBanner", &AdManager::ShowSuccessBanner)
        .op("HideSuccessBanner", &AdManager::HideSuccessBanner)
        .op("ShowLoadingBanner", &AdManager::ShowLoadingBanner)
        .op("HideLoadingBanner", &AdManager::HideLoadingBanner)
        .op("ShowAppOpenAd", &AdManager::ShowAppOpenAd)
        .op("RateUs", &AdManager::RateUs)
        .op("MoreGames", &AdManager::MoreGames)
        .op("InitializeAds", &AdManager::InitializeAds)
        .op("ShowNonRewardedAd", &AdManager::ShowNonRewardedAd)
        .op("LoadAll", &AdManager::LoadAll);
    t.staticField("_smallBannerId", &AdManager::_smallBannerId)
        .staticField("_largeBannerId", &AdManager::_largeBannerId)
        .staticField("_loadingBannerId", &AdManager::_loadingBannerId)
        .staticField("_interstitialAdLowId", &AdManager::_interstitialAdLowId)
        .staticField("_interstitialAdHighId", &AdManager::_interstitialAdHighId)
        .staticField("_interstitialAdHighIdLoading", &AdManager::_interstitialAdHighIdLoading)
        .staticField("_rewardedId", &AdManager::_rewardedId)
        .staticField("_rewardedInterstitialId", &AdManager::_rewardedInterstitialId)
        .staticField("_appOpenId", &AdManager::_appOpenId)
        .staticField("_videoAdsId", &AdManager::_videoAdsId)
        .staticField("_videoAdsPlacement", &AdManager::_videoAdsPlacement);
    wf::TypeRegistry::AddStaticReset([] {
        instance = nullptr;
        ResetIds();
    });
}
