// The game's outside-facing settings in one place: store identifiers, links and advert units.
// Values are the publisher's; tests and tools read them from here rather than repeating them.
#pragma once

namespace GameConfig {

// Store identifier of this game (reverse-domain form), used by the rate-us links.
inline constexpr const char* kStoreId = "com.quillmoor.wrenfield";
// Publisher name as the store's publisher search knows it.
inline constexpr const char* kPublisher = "Quillmoor";
// Web address of this game's store page (kStoreId's), the text the share button sends.
inline constexpr const char* kStorePageUrl =
    "https://play.google.com/store/apps/details?id=com.quillmoor.wrenfield";
inline constexpr const char* kPrivacyPolicyUrl = "https://quillmoor.example/wrenfield/privacy";
// Referral tag appended to cross-promotion store links.
inline constexpr const char* kReferrer = "&referrer=utm_source=Wrenfield";

// Adverts. Unit identifiers of the first network are "sim-app-pub-" + a 16-digit publisher
// number + "/" + a 10-digit unit number; the second network's game identifier is 7 digits.
namespace Ads {
inline constexpr const char* kSmallBannerId = "sim-app-pub-4710285936152048/2093847561";
inline constexpr const char* kLargeBannerId = "sim-app-pub-4710285936152048/3184756290";
inline constexpr const char* kLoadingBannerId = "sim-app-pub-4710285936152048/4275610938";
inline constexpr const char* kInterstitialLowId = "sim-app-pub-4710285936152048/5360192847";
inline constexpr const char* kInterstitialHighId = "sim-app-pub-4710285936152048/6451029378";
inline constexpr const char* kInterstitialHighLoadingId = "sim-app-pub-4710285936152048/7542918306";
inline constexpr const char* kRewardedId = "sim-app-pub-4710285936152048/8631029475";
inline constexpr const char* kRewardedInterstitialId = "sim-app-pub-4710285936152048/9720193846";
inline constexpr const char* kAppOpenId = "sim-app-pub-4710285936152048/1829304756";
inline constexpr const char* kVideoGameId = "5128374";
inline constexpr const char* kVideoPlacement = "Interstitial_Android";

// Test mode serves the first network's sample units below and starts the second network in its
// test mode, so development never earns from or is counted against the live units. A store
// build defines WF_STORE_BUILD to turn it off.
#ifdef WF_STORE_BUILD
inline constexpr bool kTestMode = false;
#else
inline constexpr bool kTestMode = true;
#endif

// The first network's sample units, one per format; they are served in place of every unit of
// that format.
inline constexpr const char* kSampleBannerId = "sim-app-pub-0000000000000000/0000000001";
inline constexpr const char* kSampleInterstitialId = "sim-app-pub-0000000000000000/0000000002";
inline constexpr const char* kSampleRewardedId = "sim-app-pub-0000000000000000/0000000003";
inline constexpr const char* kSampleRewardedInterstitialId =
    "sim-app-pub-0000000000000000/0000000004";
inline constexpr const char* kSampleAppOpenId = "sim-app-pub-0000000000000000/0000000005";
}  // namespace Ads

}  // namespace GameConfig
