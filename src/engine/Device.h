// Device services: the local clock, internet reachability, opening URLs, the share intent,
// quitting, the screen's sleep time-out and the app's foreground/background notifications.
//
// Headless, everything that would leave the program is only recorded; the app sets hooks to act
// on it (start the desktop's opener, show the shared text, close the window).
//
// The clock is the real local time until SetLocalTime() injects one; from then on it advances
// only with the unscaled time the engine hands to Advance() once per frame, so a run with an
// injected clock is the same on every machine and crosses midnight exactly when its frames do.
// Injected time is a plain local calendar: no time zone, no daylight-saving jumps.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wf {

struct ShareIntent {
    static constexpr const char* kActionSend = "android.intent.action.SEND";
    static constexpr const char* kExtraText = "android.intent.extra.TEXT";
    static constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";

    std::string action = kActionSend;
    std::string type = "text/plain";
    std::map<std::string, std::string> extras;
    std::string chooserTitle;

    // What the app shows: the text extra, whichever way the caller spelled its key.
    std::string text() const;
};

// One thing the game sent out of the program, as the automation interface reports it.
struct OpenedItem {
    std::string kind;    // "url" or "intent"
    std::string text;    // the URL, or the intent's text
    ShareIntent intent;  // kind "intent" only
};

class Device {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    Device() = default;

    // ---- clock ----
    void SetLocalTime(const std::tm& local);
    // "2027-01-01T09:00:00", "2027-01-01T09:00" or "2027-01-01" ('T' or a space between).
    // False, clock unchanged, for anything else or an impossible date.
    bool SetLocalTime(std::string_view iso);
    void UseRealClock() { injectedBase_.reset(); }
    bool clockInjected() const { return injectedBase_.has_value(); }
    void Advance(double unscaledSeconds);

    std::tm localTime() const;  // tm_isdst is -1 for an injected clock
    int year() const { return localTime().tm_year + 1900; }
    int month() const { return localTime().tm_mon + 1; }       // 1..12
    int day() const { return localTime().tm_mday; }            // 1..31
    int dayOfYear() const { return localTime().tm_yday + 1; }  // 1..366
    int dayOfWeek() const { return localTime().tm_wday; }      // 0 = Sunday
    int hour() const { return localTime().tm_hour; }
    int minute() const { return localTime().tm_min; }
    int second() const { return localTime().tm_sec; }
    // Seconds since 1970-01-01T00:00:00 local time: differences are elapsed seconds and every
    // local midnight is a multiple of 86400.
    std::time_t localSeconds() const;
    std::string localTimeIso() const;  // "2027-01-01T09:00:00"

    // Local seconds of an ISO local time (the forms SetLocalTime takes); empty if malformed.
    static std::optional<std::time_t> ParseIsoLocal(std::string_view iso);

    // ---- reachability ----
    // The override if one is set, else whether the routing table has a default route on an
    // interface that is up and not loopback, read at most every few seconds.
    bool internetReachable();
    void SetInternetReachable(std::optional<bool> forced) { forcedReachable_ = forced; }
    // The text of /proc/net/route.
    static bool HasDefaultRoute(std::string_view routeTable);
    void SetRouteTablePath(std::string path);  // tests

    // ---- leaving the program ----
    void OpenURL(const std::string& url);
    void Share(const ShareIntent& intent);
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    const std::vector<OpenedItem>& opened() const { return opened_; }
    std::vector<OpenedItem> TakeOpened() { return std::exchange(opened_, {}); }

    void OnOpenURL(std::function<void(const std::string&)> hook) { openHook_ = std::move(hook); }
    void OnShare(std::function<void(const ShareIntent&)> hook) { shareHook_ = std::move(hook); }
    void OnQuit(std::function<void()> hook) { quitHook_ = std::move(hook); }

    // ---- screen ----
    // Seconds, or kNeverSleep / kSystemSetting.
    int sleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int value);
    void OnSleepTimeout(std::function<void(int)> hook) { sleepHook_ = std::move(hook); }

    // ---- app state ----
    // Listeners hear each change of state once (a repeated notification is dropped). The id
    // removes the listener; a component must do so before it goes away.
    int AddFocusListener(std::function<void(bool foreground)> listener);
    void RemoveFocusListener(int id);
    void NotifyFocus(bool foreground);
    bool foreground() const { return foreground_; }

private:
    // Injected clock: the time set, plus the seconds simulated since (kept apart so that adding
    // small frame steps loses no precision against a large epoch count).
    std::optional<std::time_t> injectedBase_;
    double injectedElapsed_ = 0;
    std::optional<bool> forcedReachable_;
    std::string routePath_ = "/proc/net/route";
    std::optional<bool> cachedReachable_;
    std::chrono::steady_clock::time_point checkedAt_;

    std::vector<OpenedItem> opened_;
    std::function<void(const std::string&)> openHook_;
    std::function<void(const ShareIntent&)> shareHook_;
    std::function<void()> quitHook_;
    bool quitRequested_ = false;

    int sleepTimeout_ = kSystemSetting;
    std::function<void(int)> sleepHook_;

    std::vector<std::pair<int, std::function<void(bool)>>> focusListeners_;
    int nextListenerId_ = 1;
    bool foreground_ = true;
};

}  // namespace wf
