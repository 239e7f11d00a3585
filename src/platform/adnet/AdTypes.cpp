/*
 * Maps the advert enums to the fixed names used in logs and settings, and decides which formats
 * pay. Parsing reuses the naming function, so the names accepted and the names printed cannot
 * drift apart.
 */
#include "platform/adnet/AdTypes.h"

namespace adnet {

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded-interstitial";
        case AdFormat::AppOpen:
            return "app-open";
        case AdFormat::Video:
            return "video";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "unknown";
}

bool EarnsReward(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

const char* PlayerBehaviourName(PlayerBehaviour behaviour) {
    switch (behaviour) {
        case PlayerBehaviour::Watch:
            return "watch";
        case PlayerBehaviour::CloseEarly:
            return "close-early";
        case PlayerBehaviour::Person:
            return "person";
    }
    return "watch";
}

bool ParsePlayerBehaviour(std::string_view name, PlayerBehaviour* out) {
    // Person is left out on purpose, so "person" is refused like an unknown name. The match is
    // exact: "Watch" fails too.
    for (PlayerBehaviour b : {PlayerBehaviour::Watch, PlayerBehaviour::CloseEarly}) {
        if (name == PlayerBehaviourName(b)) {
            *out = b;
            return true;
        }
    }
    // On failure *out keeps its earlier value, so a caller can preset a default.
    return false;
}

}  // namespace adnet
