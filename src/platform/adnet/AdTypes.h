// Plain values shared by the two simulated advert networks and their callers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace adnet {

enum class AdFormat : int { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen, Video };
// "banner", "interstitial", "rewarded", "rewarded-interstitial", "app-open", "video"
const char* FormatName(AdFormat format);
// Formats whose watching to the end earns the player a reward.
bool EarnsReward(AdFormat format);

struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize Banner() { return {320, 50}; }
    static constexpr AdSize MediumRectangle() { return {300, 250}; }
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition : int { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdError {
    std::string message;
};

struct Reward {
    std::string type = "reward";
    double amount = 1;
};

enum class AppState : int { Foreground, Background };

// What the simulated player does with a full-screen advert.
enum class PlayerBehaviour : int {
    Watch,       // plays it to the end: a rewarded format earns its reward, then it closes
    CloseEarly,  // closes it before the end: no reward
    Person       // a person in the window: it stays up until closed, and pays only if closed
                 // after the full watch time
};
const char* PlayerBehaviourName(PlayerBehaviour behaviour);  // "watch", "close-early", "person"
// Only "watch" and "close-early": a person is only ever the window's.
bool ParsePlayerBehaviour(std::string_view name, PlayerBehaviour* out);

// How the simulation answers. Times are unscaled seconds: adverts do not pause with the game.
struct SimSettings {
    bool fill = true;  // loads succeed (while the device is online)
    PlayerBehaviour player = PlayerBehaviour::Watch;
    double loadLatency = 0.5;
    double initLatency = 0.25;
    double watchSeconds = 5;         // a full-screen advert played to the end
    double closeEarlySeconds = 1.5;  // until the player closes it early
    bool videoSupported = true;      // the second network runs on this device
};

// How many of the latest requests the simulation's log keeps.
inline constexpr size_t kLogKept = 4096;

}  // namespace adnet
