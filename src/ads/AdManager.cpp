/*
 * Starts two advert networks, keeps one slot per advert or banner, and turns the game's requests
 * into show, hide, load and destroy calls on those slots. Awake leads to InitializeAds; the first
 * network's answer then loads its slots through LoadSlot and LoadBanner, while the second network
 * loads its placement through Listener. Slots are passed as pointers to members, so one routine
 * serves all slots of a kind. The unit ids are static and read at each load, so they must be
 * settled before the networks start. Callbacks that return to the manager hold a wf::Ref, because
 * the manager may be destroyed before they run.
 */
#include "ads/AdManager.h"

#include <optional>
#include <utility>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/adnet/AdNetwork.h"
#include "platform/adnet/AdSimulation.h"
#include "platform/adnet/BannerView.h"
#include "platform/adnet/FullScreenAd.h"
#include "platform/adnet/VideoNetwork.h"

namespace {

namespace Ids = GameConfig::Ads;

// Repeats the initial values of the static ids below; an id added there needs a line here too, or
// a reset leaves its old value in place.
void ResetIds() {
    AdManager::_smallBannerId = Ids::kSmallBannerId;
    AdManager::_largeBannerId = Ids::kLargeBannerId;
    AdManager::_loadingBannerId = Ids::kLoadingBannerId;
    AdManager::_interstitialAdLowId = Ids::kInterstitialLowId;
    AdManager::_interstitialAdHighId = Ids::kInterstitialHighId;
    AdManager::_interstitialAdHighIdLoading = Ids::kInterstitialHighLoadingId;
    AdManager::_rewardedId = Ids::kRewardedId;
    AdManager::_rewardedInterstitialId = Ids::kRewardedInterstitialId;
    AdManager::_appOpenId = Ids::kAppOpenId;
    AdManager::_videoAdsId = Ids::kVideoGameId;
    AdManager::_videoAdsPlacement = Ids::kVideoPlacement;
}

}  // namespace

// A plain pointer that does not keep the manager alive: OnDestroy and the static reset clear it.
AdManager* AdManager::instance = nullptr;
std::string AdManager::_smallBannerId = Ids::kSmallBannerId;
std::string AdManager::_largeBannerId = Ids::kLargeBannerId;
std::string AdManager::_loadingBannerId = Ids::kLoadingBannerId;
std::string AdManager::_interstitialAdLowId = Ids::kInterstitialLowId;
std::string AdManager::_interstitialAdHighId = Ids::kInterstitialHighId;
std::string AdManager::_interstitialAdHighIdLoading = Ids::kInterstitialHighLoadingId;
std::string AdManager::_rewardedId = Ids::kRewardedId;
std::string AdManager::_rewardedInterstitialId = Ids::kRewardedInterstitialId;
std::string AdManager::_appOpenId = Ids::kAppOpenId;
std::string AdManager::_videoAdsId = Ids::kVideoGameId;
std::string AdManager::_videoAdsPlacement = Ids::kVideoPlacement;

// ---- start-up ------------------------------------------------------------------------------

void AdManager::Awake() {
    wf::Engine& engine = gameObject().engine();
    // Comes before the duplicate test, so a manager that is about to be removed sets this too.
    engine.device().SetSleepTimeout(wf::Device::kNeverSleep);
    adnet::AdSimulation::Of(engine);  // made now, outside the systems' tick
    // Set before Initialize is called, so that the choice is in place when the first advert events
    // arrive.
    Network().RaiseAdEventsOnMainThread(true);

    if (instance && instance != this) {
        // The first scene opened again: the live manager already runs the networks, and a second
        // start would initialise and load everything twice.
        engine.Destroy(&gameObject());
        // Leaves before a listener is added: the duplicate keeps appStateListener_ at 0, and its
        // OnDestroy has nothing to remove.
        return;
    }
    instance = this;
    wf::Ref<AdManager> self = this;
    // The returned number is kept because OnDestroy needs it to take the listener off again; 0
    // stands for no listener.
    appStateListener_ = Network().AddAppStateListener([self](adnet::AppState state) {
        if (AdManager* m = self.get()) m->OnAppStateChanged(state);
    });
    engine.DontDestroyOnLoad(&gameObject());

    // Has to come before InitializeAds, which can lead to loads that read these ids.
    if (enableTestMode) UseSampleIds();
    if (IsInternetConnection()) {
        InitializeAds();
    } else {
        // With the flag false, the first guarded operation goes on to InitializeAds. The flag is a
        // registered field, so it is set here rather than taken to hold its default.
        isAdInitialized = false;
    }
}

// Undoes what Awake did for the live manager. A duplicate passes through untouched: its listener
// number is 0 and instance points to another object, so removing it does not unpublish the live
// one.
void AdManager::OnDestroy() {
    if (appStateListener_ != 0) {
        // No Of(): the engine may be taking its systems down.
        if (auto* sim = gameObject().engine().GetSystem<adnet::AdSimulation>())
            sim->network().RemoveAppStateListener(appStateListener_);
        appStateListener_ = 0;
    }
    if (instance == this) instance = nullptr;
}

// Replaces the nine units of the first network. The second network's game id and placement stay as
// they are; it gets enableTestMode as an argument in InitializeVideoAds instead.
void AdManager::UseSampleIds() {
    _interstitialAdLowId = Ids::kSampleInterstitialId;
    _interstitialAdHighId = Ids::kSampleInterstitialId;
    _interstitialAdHighIdLoading = Ids::kSampleInterstitialId;
    _smallBannerId = Ids::kSampleBannerId;
    _largeBannerId = Ids::kSampleBannerId;
    _loadingBannerId = Ids::kSampleBannerId;
    _rewardedId = Ids::kSampleRewardedId;
    _rewardedInterstitialId = Ids::kSampleRewardedInterstitialId;
    _appOpenId = Ids::kSampleAppOpenId;
}

// Looked up through the engine on each call rather than stored, so the manager holds no reference
// that could outlive the network. OnDestroy goes round it for the reason given there.
adnet::AdNetwork& AdManager::Network() const {
    return adnet::AdSimulation::Of(gameObject().engine()).network();
}

adnet::VideoNetwork& AdManager::Video() const {
    return adnet::AdSimulation::Of(gameObject().engine()).video();
}

// Asks the device afresh each time; isInternet only records the latest answer and is not used as a
// cache.
bool AdManager::IsInternetConnection() {
    isInternet = gameObject().engine().device().internetReachable();
    return isInternet;
}

void AdManager::InitializeAds() {
    // Offline, this leaves isAdInitialized alone, so a later guarded call tries again.
    if (!IsInternetConnection()) return;
    if (!adsInitRequested_) {
        // Set before the call, so that a repeated InitializeAds, which is also a registered
        // operation, cannot start the network a second time.
        adsInitRequested_ = true;
        wf::Ref<AdManager> self = this;
        Network().Initialize([self] {
            if (AdManager* m = self.get()) m->OnAdsInitialized();
        });
    }
    // Outside the test above because the second network keeps its own record of whether it was
    // asked.
    InitializeVideoAds();
    // The networks are still coming up; callers find the slots empty until their loads land.
    isAdInitialized = true;
}

// The call that triggers the start is itself dropped. If the game began offline and is now online,
// the first ShowSmallBanner starts the networks and shows nothing; the next one passes the guard
// and shows the banner if its view exists by then.
bool AdManager::CheckInitialization() {
    if (isAdInitialized) return true;
    InitializeAds();
    return false;
}

void AdManager::InitializeVideoAds() {
    adnet::VideoNetwork& video = Video();
    // Covers three cases: already running, asked but not yet answered, and a platform without
    // support. In the last case videoInitRequested_ stays false, so a later call tests support
    // again.
    if (video.isInitialized() || videoInitRequested_ || !video.isSupported()) return;
    videoInitRequested_ = true;
    video.Initialize(_videoAdsId, enableTestMode, Listener());
}

void AdManager::OnAdsInitialized() {
    wf::Log::Info("Initialization complete.");
    wf::Ref<AdManager> self = this;
    // Moves the loads to the main thread. That may put them off, so the reference is tested again
    // inside rather than relying on the test made by the caller.
    Network().RunOnMainThread([self] {
        AdManager* m = self.get();
        if (!m) return;
        m->LoadAppOpenAd();
        m->LoadSmallBannerAd();
        m->LoadLargeBannerAd();
        m->LoadLargeBannerLoadingAd();
        m->LoadInterstitialAdLow();
        m->LoadInterstitialAdHigh();
        m->LoadInterstitialAdHighLoading();
        m->LoadRewardedAd();
        m->LoadRewardedInterstitialAd();
    });
}

// Only the end of initialisation matters; the placement's other events change nothing.
adnet::VideoListener AdManager::Listener() {
    adnet::VideoListener listener;
    wf::Ref<AdManager> self = this;
    // This is how the second network's placement gets its first load; OnAdsInitialized covers only
    // the first network.
    listener.onInitializationComplete = [self] {
        if (AdManager* m = self.get()) m->LoadNonRewardedAd();
    };
    return listener;
}

void AdManager::OnAppStateChanged(adnet::AppState state) {
    // ShowAppOpenAd makes its own tests, so returning before an advert has loaded, or after it has
    // expired, shows nothing.
    if (state == adnet::AppState::Foreground) ShowAppOpenAd();
}

// ---- placements ----------------------------------------------------------------------------

bool AdManager::Ready(const std::shared_ptr<adnet::FullScreenAd>& ad) {
    // The null test comes first because a slot is empty before its load lands, after a failed load
    // and after a destroy.
    return ad && ad->CanShowAd();
}

// Prefers the high slot and falls back to the low one. The guards run left to right and stop at
// the first failure, so without internet the initialisation guard is not reached.
void AdManager::ShowInterstitial() {
    if (!InternetGuard() || !InitializationGuard()) return;
    if (Ready(_interstitialAdHigh)) {
        _interstitialAdHigh->Show();
    } else if (Ready(_interstitialAdLow)) {
        _interstitialAdLow->Show();
    }
}

// Has its own high slot but shares the low one with ShowInterstitial and Add1. Once any of them
// has used the low advert, the others find no fallback until it is closed and its reload lands.
void AdManager::ShowInterstitialLoading() {
    if (!InternetGuard() || !InitializationGuard()) return;
    if (Ready(_interstitialAdHighLoading)) {
        _interstitialAdHighLoading->Show();
    } else if (Ready(_interstitialAdLow)) {
        _interstitialAdLow->Show();
    }
}

// Tries three sources in turn: the high slot, the low slot, then the second network.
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

void AdManager::ShowSmallBanner() {
    if (!InternetGuard() || !InitializationGuard()) return;
    if (_bannerViewSmall) _bannerViewSmall->Show();
}

// No internet guard, here or in the other hide operations: a banner already on screen must still
// come down after the connection is lost.
void AdManager::HideSmallBanner() {
    if (!InitializationGuard()) return;
    if (_bannerViewSmall) _bannerViewSmall->Hide();
}

// Swaps the small banner for the large one. Both views are created for the top-right corner, so
// the small one is hidden first.
void AdManager::ShowSettingBanner() {
    if (!InternetGuard() || !InitializationGuard()) return;
    if (_bannerViewSmall) _bannerViewSmall->Hide();
    if (_bannerViewLarge) _bannerViewLarge->Show();
}

// Reverses the swap. It keeps no record of what was visible before, so the small banner comes up
// even if it was hidden when ShowSettingBanner was called.
void AdManager::HideSettingBanner() {
    if (!InitializationGuard()) return;
    if (_bannerViewLarge) _bannerViewLarge->Hide();
    if (_bannerViewSmall) _bannerViewSmall->Show();
}

// Unlike the setting and loading pairs, this pair leaves the small banner as it is. It uses the
// same large view as the setting pair, so hiding for one hides it for the other.
void AdManager::ShowSuccessBanner() {
    if (!InternetGuard() || !InitializationGuard()) return;
    if (_bannerViewLarge) _bannerViewLarge->Show();
}

void AdManager::HideSuccessBanner() {
    if (!InitializationGuard()) return;
    if (_bannerViewLarge) _bannerViewLarge->Hide();
}

// The same swap as ShowSettingBanner, but with a large view of its own, so it does not touch the
// one the setting and success banners share.
void AdManager::ShowLoadingBanner() {
    if (!InternetGuard() || !InitializationGuard()) return;
    if (_bannerViewSmall) _bannerViewSmall->Hide();
    if (_bannerViewLargeLoading) _bannerViewLargeLoading->Show();
}

// Also brings the small banner up, whatever its state was before the loading banner.
void AdManager::HideLoadingBanner() {
    if (!InitializationGuard()) return;
    if (_bannerViewLargeLoading) _bannerViewLargeLoading->Hide();
    if (_bannerViewSmall) _bannerViewSmall->Show();
}

void AdManager::ShowAppOpenAd() {
    if (!Ready(_appOpenAd)) return;
    // The limit itself counts as expired: with _expireTime at 15400, the advert can show at 15399
    // but not at 15400.
    if (gameObject().engine().device().localSeconds() >= _expireTime) return;
    _appOpenAd->Show();
}

// Skips both guards and relies on Ready alone, so a call before start-up shows nothing and does
// not start the networks either.
void AdManager::ShowAd() {
    if (Ready(_rewardedAd)) _rewardedAd->Show([](const adnet::Reward&) {});
}

// Works as ShowAd does, on its own slot.
void AdManager::ShowRewardedInterstitialAd() {
    if (Ready(_rewardedInterstitialAd)) _rewardedInterstitialAd->Show([](const adnet::Reward&) {});
}

// Called from Listener once the second network is up. It makes no test of its own, so a direct
// call goes straight to the network.
void AdManager::LoadNonRewardedAd() {
    Video().Load(_videoAdsPlacement, Listener());
}

// Add1 has passed both guards before it gets here; a direct call has not.
void AdManager::ShowNonRewardedAd() {
    Video().Show(_videoAdsPlacement, Listener());
}

// The market scheme opens the store app on Android, here at the page of one application. Starting
// from a std::string makes the plus join text rather than add pointers.
void AdManager::RateUs() {
    gameObject().engine().device().OpenURL(std::string("market://details?id=") +
                                           GameConfig::kStoreId);
}

// Opens a store search limited to one publisher's applications.
void AdManager::MoreGames() {
    gameObject().engine().device().OpenURL(std::string("market://search?q=pub:") +
                                           GameConfig::kPublisher);
}

// ---- full-screen slots ---------------------------------------------------------------------

void AdManager::LoadSlot(adnet::AdFormat format, const std::string& unitId, Slot slot,
                         LoadOp reload) {
    // The old advert goes before the new one is asked for, so the slot is empty during the load
    // and stays empty if the load fails.
    DestroySlot(slot);
    // The answer comes from a later frame: the manager may be gone by then.
    wf::Ref<AdManager> self = this;
    // The callback captures copies of the slot and reload pointers but not unitId, which is a
    // reference and might not last until the answer comes.
    Network().Load(format, unitId,
                   [self, format, slot, reload](std::shared_ptr<adnet::FullScreenAd> ad,
                                                std::optional<adnet::AdError> error) {
                       AdManager* m = self.get();
                       if (!m || !ad || error) return;  // not retried: the slot stays empty
                       // The lifetime runs from the moment the advert arrives, not from the
                       // request. TIMEOUT is 4 hours, or 14400 seconds, so an advert that lands at
                       // 1000 expires at 15400.
                       if (format == adnet::AdFormat::AppOpen)
                           m->_expireTime = m->gameObject().engine().device().localSeconds() +
                                            m->TIMEOUT.count();
                       // Each advert the player has seen and closed makes way for a fresh one.
                       ad->OnAdFullScreenContentClosed = [self, reload] {
                           // Calls the slot's own load operation, which reads the static unit id
                           // again and comes back through LoadSlot, so the replacement gets this
                           // handler as well.
                           if (AdManager* owner = self.get()) (owner->*reload)();
                       };
                       // Must stay last: the move empties ad, and the handler above is set through
                       // it.
                       m->*slot = std::move(ad);
                   });
}

// Accepts an empty slot. Destroy is called on the advert itself because reset only gives up this
// manager's share of it.
void AdManager::DestroySlot(Slot slot) {
    if (!(this->*slot)) return;
    (this->*slot)->Destroy();
    (this->*slot).reset();
}

// Passes itself as the reload operation, and the other five full-screen loads do the same. A new
// slot must name its own load here, or closing its advert would refill a different slot.
void AdManager::LoadInterstitialAdLow() {
    LoadSlot(adnet::AdFormat::Interstitial, _interstitialAdLowId, &AdManager::_interstitialAdLow,
             &AdManager::LoadInterstitialAdLow);
}

void AdManager::LoadInterstitialAdHigh() {
    LoadSlot(adnet::AdFormat::Interstitial, _interstitialAdHighId, &AdManager::_interstitialAdHigh,
             &AdManager::LoadInterstitialAdHigh);
}

// Fills the slot that only ShowInterstitialLoading reads.
void AdManager::LoadInterstitialAdHighLoading() {
    LoadSlot(adnet::AdFormat::Interstitial, _interstitialAdHighIdLoading,
             &AdManager::_interstitialAdHighLoading, &AdManager::LoadInterstitialAdHighLoading);
}

// Nothing in the guarded show operations uses this slot; ShowAd does.
void AdManager::LoadRewardedAd() {
    LoadSlot(adnet::AdFormat::Rewarded, _rewardedId, &AdManager::_rewardedAd,
             &AdManager::LoadRewardedAd);
}

void AdManager::LoadRewardedInterstitialAd() {
    LoadSlot(adnet::AdFormat::RewardedInterstitial, _rewardedInterstitialId,
             &AdManager::_rewardedInterstitialAd, &AdManager::LoadRewardedInterstitialAd);
}

// The only load whose format makes LoadSlot set _expireTime, so each fresh app-open advert gets a
// new limit.
void AdManager::LoadAppOpenAd() {
    LoadSlot(adnet::AdFormat::AppOpen, _appOpenId, &AdManager::_appOpenAd,
             &AdManager::LoadAppOpenAd);
}

// Empties the slot without asking for a new advert; it stays empty until its load operation is
// called. The other destroy operations below work the same way.
void AdManager::DestroyAdInterstitialLow() {
    DestroySlot(&AdManager::_interstitialAdLow);
}

void AdManager::DestroyAdInterstitialHigh() {
    DestroySlot(&AdManager::_interstitialAdHigh);
}

void AdManager::DestroyAdInterstitialHighLoading() {
    DestroySlot(&AdManager::_interstitialAdHighLoading);
}

void AdManager::DestroyRewardedAd() {
    DestroySlot(&AdManager::_rewardedAd);
}

void AdManager::DestroyRewardedInterstitialAd() {
    DestroySlot(&AdManager::_rewardedInterstitialAd);
}

// Leaves _expireTime as it was, which does not matter while the slot is empty: ShowAppOpenAd tests
// the slot first.
void AdManager::DestroyAppOpenAd() {
    DestroySlot(&AdManager::_appOpenAd);
}

// ---- banners -------------------------------------------------------------------------------

void AdManager::CreateBanner(const std::string& unitId, adnet::AdSize size, BannerSlot slot) {
    // Takes down any earlier view, so that creating twice does not leave the first one without an
    // owner.
    DestroyBanner(slot);
    this->*slot = Network().CreateBannerView(unitId, size, adnet::AdPosition::TopRight);
}

void AdManager::LoadBanner(const std::string& unitId, adnet::AdSize size, BannerSlot slot) {
    // An existing view is reused and keeps the unit and size it was created with; the arguments
    // count only when the slot is empty. A reload also hides a banner that is on screen, because
    // of the Hide below.
    if (!(this->*slot)) CreateBanner(unitId, size, slot);
    (this->*slot)->LoadAd();
    (this->*slot)->Hide();  // a new view is visible; banners wait for the flow to show them
}

// Show and hide operations test the slot, so they simply do nothing after this until a view is
// created again.
void AdManager::DestroyBanner(BannerSlot slot) {
    if (!(this->*slot)) return;
    (this->*slot)->Destroy();
    (this->*slot).reset();
}

// Makes the view without loading an advert or hiding it; LoadSmallBannerAd does both and creates
// the view itself if needed.
void AdManager::CreateSmallBannerView() {
    CreateBanner(_smallBannerId, adnet::AdSize::Banner(), &AdManager::_bannerViewSmall);
}

void AdManager::CreateLargeBannerView() {
    CreateBanner(_largeBannerId, adnet::AdSize::MediumRectangle(), &AdManager::_bannerViewLarge);
}

void AdManager::CreateLargeBannerViewLoading() {
    CreateBanner(_loadingBannerId, adnet::AdSize::MediumRectangle(),
                 &AdManager::_bannerViewLargeLoading);
}

// Can be called again to load into the same view; after a destroy it builds a new one.
void AdManager::LoadSmallBannerAd() {
    LoadBanner(_smallBannerId, adnet::AdSize::Banner(), &AdManager::_bannerViewSmall);
}

void AdManager::LoadLargeBannerAd() {
    LoadBanner(_largeBannerId, adnet::AdSize::MediumRectangle(), &AdManager::_bannerViewLarge);
}

void AdManager::LoadLargeBannerLoadingAd() {
    LoadBanner(_loadingBannerId, adnet::AdSize::MediumRectangle(),
               &AdManager::_bannerViewLargeLoading);
}

// Nothing reloads a destroyed banner by itself, so LoadSmallBannerAd has to be called to bring it
// back.
void AdManager::DestroySmallBannerAd() {
    DestroyBanner(&AdManager::_bannerViewSmall);
}

void AdManager::DestroyLargeBannerAd() {
    DestroyBanner(&AdManager::_bannerViewLarge);
}

void AdManager::DestroyLargeBannerLoadingAd() {
    DestroyBanner(&AdManager::_bannerViewLargeLoading);
}

// ---- registration --------------------------------------------------------------------------

void AdManager::Reflect(wf::TypeBuilder<AdManager>& t) {
    // Besides the test-mode setting, these include two flags that the code writes as it runs.
    t.field("enableTestMode", &AdManager::enableTestMode)
        .field("isAdInitialized", &AdManager::isAdInitialized)
        .field("isInternet", &AdManager::isInternet);
    // Each operation is registered under a text name that the compiler does not check against the
    // method, so a renamed method needs its text looked at too.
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
        .op("InitializeVideoAds", &AdManager::InitializeVideoAds)
        .op("CreateSmallBannerView", &AdManager::CreateSmallBannerView)
        .op("CreateLargeBannerView", &AdManager::CreateLargeBannerView)
        .op("CreateLargeBannerViewLoading", &AdManager::CreateLargeBannerViewLoading)
        .op("LoadSmallBannerAd", &AdManager::LoadSmallBannerAd)
        .op("LoadLargeBannerAd", &AdManager::LoadLargeBannerAd)
        .op("LoadLargeBannerLoadingAd", &AdManager::LoadLargeBannerLoadingAd)
        .op("DestroySmallBannerAd", &AdManager::DestroySmallBannerAd)
        .op("DestroyLargeBannerAd", &AdManager::DestroyLargeBannerAd)
        .op("DestroyLargeBannerLoadingAd", &AdManager::DestroyLargeBannerLoadingAd)
        .op("LoadInterstitialAdLow", &AdManager::LoadInterstitialAdLow)
        .op("LoadInterstitialAdHigh", &AdManager::LoadInterstitialAdHigh)
        .op("LoadInterstitialAdHighLoading", &AdManager::LoadInterstitialAdHighLoading)
        .op("LoadRewardedAd", &AdManager::LoadRewardedAd)
        .op("LoadRewardedInterstitialAd", &AdManager::LoadRewardedInterstitialAd)
        .op("LoadAppOpenAd", &AdManager::LoadAppOpenAd)
        .op("DestroyAdInterstitialLow", &AdManager::DestroyAdInterstitialLow)
        .op("DestroyAdInterstitialHigh", &AdManager::DestroyAdInterstitialHigh)
        .op("DestroyAdInterstitialHighLoading", &AdManager::DestroyAdInterstitialHighLoading)
        .op("DestroyRewardedAd", &AdManager::DestroyRewardedAd)
        .op("DestroyRewardedInterstitialAd", &AdManager::DestroyRewardedInterstitialAd)
        .op("DestroyAppOpenAd", &AdManager::DestroyAppOpenAd)
        .op("ShowAd", &AdManager::ShowAd)
        .op("ShowRewardedInterstitialAd", &AdManager::ShowRewardedInterstitialAd)
        .op("LoadNonRewardedAd", &AdManager::LoadNonRewardedAd)
        .op("ShowNonRewardedAd", &AdManager::ShowNonRewardedAd);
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
        // UseSampleIds writes over the statics and Awake does not put the real units back, so
        // without this a run with test mode off would go on using the samples.
        ResetIds();  // test mode may have swapped in the sample units
    });
}
