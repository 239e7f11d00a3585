// The game's outside-facing settings in one place: store identifiers, links and advert units.
// Values are the publisher's; tests and tools read them from here rather than repeating them.
#pragma once

namespace GameConfig {

// Store identifier of this game (reverse-domain form), used by the rate-us links.
inline constexpr const char* kStoreId = "com.quillmoor.wrenfield";
// Publisher name as the store's publisher search knows it.
inline constexpr const char* kPublisher = "Quillmoor";
inline constexpr const char* kPrivacyPolicyUrl = "https://quillmoor.example/wrenfield/privacy";
// Referral tag appended to cross-promotion store links.
inline constexpr const char* kReferrer = "&referrer=utm_source=Wrenfield";

}  // namespace GameConfig
