/*
 * Keeps the local clock, answers whether the network is reachable, and passes requests to the
 * app's hooks. Calendar fields and a count of local seconds are converted into each other without
 * any time zone, and an injected clock is a base count plus the frame time added by Advance.
 * Outgoing requests are recorded before their hook runs. Nothing here locks, so calls from several
 * threads need outside ordering.
 */
#include "engine/Device.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace wf {
namespace {

using namespace std::chrono;

constexpr int64_t kDay = 86400;
// How long a routing-table answer stands: the game asks every frame in places.
constexpr auto kReachabilityCache = seconds(3);

// Division rounding down, where plain `/` rounds towards zero: -1 over 86400 gives -1, not 0.
// Dates before 1970 and months below 1 depend on it.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a date; month and day may run past their ranges (tm arithmetic).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Carries whole years out of the month: month 14 of 2026 becomes month 2 of 2027, and month 0
    // becomes December of the year before.
    y += FloorDiv(m - 1, 12);
    m = (m - 1) - FloorDiv(m - 1, 12) * 12 + 1;
    const sys_days first = year(static_cast<int>(y)) / month(static_cast<unsigned>(m)) / 1;
    // Counting from the first of the month lets the day overflow: day 32 of January lands on 1
    // February, day 0 on the last day of the month before.
    return (first + days(d - 1)).time_since_epoch().count();
}

// Counts the fields as if they were UTC and ignores tm_isdst, which is what makes each local
// midnight a multiple of kDay. Hours, minutes and seconds beyond their ranges simply carry over.
std::time_t SecondsOfFields(const std::tm& t) {
    const int64_t days = DaysFromCivil(t.tm_year + 1900LL, t.tm_mon + 1LL, t.tm_mday);
    return static_cast<std::time_t>(days * kDay + t.tm_hour * 3600LL + t.tm_min * 60LL + t.tm_sec);
}

std::tm FieldsOfSeconds(int64_t s) {
    // Rounding down keeps inDay within 0..86399 even before 1970: -1 gives day -1 and second
    // 86399, which is 1969-12-31 23:59:59.
    const int64_t dayNumber = FloorDiv(s, kDay);
    const int64_t inDay = s - dayNumber * kDay;
    const sys_days date{days(dayNumber)};
    const year_month_day ymd{date};
    std::tm t{};
    t.tm_year = static_cast<int>(ymd.year()) - 1900;
    t.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    t.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.tm_hour = static_cast<int>(inDay / 3600);
    t.tm_min = static_cast<int>(inDay / 60 % 60);
    t.tm_sec = static_cast<int>(inDay % 60);
    t.tm_wday = static_cast<int>(weekday(date).c_encoding());
    t.tm_yday = static_cast<int>((date - sys_days(ymd.year() / 1 / 1)).count());
    t.tm_isdst = -1;
    return t;
}

// Reads exactly `n` digits at `at`, moving past them.
bool Digits(std::string_view s, size_t& at, size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    // The position moves only on success, but `out` may hold a partial number after a failure.
    at += n;
    return true;
}

bool Expect(std::string_view s, size_t& at, char c) {
    if (at >= s.size() || s[at] != c) return false;
    ++at;
    return true;
}

std::optional<std::tm> ParseIso(std::string_view s) {
    size_t at = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    // Each call moves `at` on for the next, so the checks must stay in reading order; `||` stops
    // at the first mismatch.
    if (!Digits(s, at, 4, y) || !Expect(s, at, '-') || !Digits(s, at, 2, mo) ||
        !Expect(s, at, '-') || !Digits(s, at, 2, d))
        return std::nullopt;
    if (at < s.size()) {
        if (s[at] != 'T' && s[at] != ' ') return std::nullopt;
        ++at;
        if (!Digits(s, at, 2, h) || !Expect(s, at, ':') || !Digits(s, at, 2, mi))
            return std::nullopt;
        // Seconds may be left out, but whatever follows the minutes must begin with a colon.
        if (at < s.size() && (!Expect(s, at, ':') || !Digits(s, at, 2, se))) return std::nullopt;
        // Refuses trailing text, such as a zone suffix after the seconds.
        if (at != s.size()) return std::nullopt;
    }
    const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)),
                             day(static_cast<unsigned>(d))};
    // ok() knows month lengths and leap years, so 2027-02-29 is refused here. Second 60 is refused
    // as well.
    if (!ymd.ok() || h > 23 || mi > 59 || se > 59) return std::nullopt;
    // Weekday and day of the year stay zero; SecondsOfFields does not read them, and
    // FieldsOfSeconds works them out again.
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = se;
    return t;
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    // Also keeps the iterator subtraction below from going before the start of `s`.
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), s.end() - suffix.size(), [](char a, char b) {
        // tolower is undefined for negative char values, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

std::string ShareIntent::text() const {
    if (auto it = extras.find(kExtraText); it != extras.end()) return it->second;
    // The fallback takes the first match in sorted key order, so the choice does not depend on the
    // order of insertion.
    for (auto& [key, value] : extras)
        if (EndsWithNoCase(key, "text")) return value;
    return {};
}

// ---- clock ------------------------------------------------------------------------------------

void Device::SetLocalTime(const std::tm& local) {
    injectedBase_ = SecondsOfFields(local);
    // Time simulated since an earlier injection must not shift the new base.
    injectedElapsed_ = 0;
}

bool Device::SetLocalTime(std::string_view iso) {
    const std::optional<std::tm> t = ParseIso(iso);
    if (!t) return false;
    SetLocalTime(*t);
    return true;
}

std::optional<std::time_t> Device::ParseIsoLocal(std::string_view iso) {
    const std::optional<std::tm> t = ParseIso(iso);
    if (!t) return std::nullopt;
    return SecondsOfFields(*t);
}

void Device::Advance(double unscaledSeconds) {
    // Skips NaN, infinite and negative steps: one NaN would spoil the sum for good, and a negative
    // step would turn the clock back.
    if (injectedBase_ && std::isfinite(unscaledSeconds) && unscaledSeconds > 0)
        injectedElapsed_ += unscaledSeconds;
}

std::time_t Device::localSeconds() const {
    // Only whole seconds show: a base of 100 with 1.9 elapsed reads 101, while the fraction stays
    // in injectedElapsed_.
    if (injectedBase_)
        return *injectedBase_ + static_cast<std::time_t>(std::floor(injectedElapsed_));
    const std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm t{};
    localtime_r(&now, &t);
    // Recounting the local fields puts the real clock on the same scale as the injected one, so it
    // jumps where daylight saving does.
    return SecondsOfFields(t);
}

std::tm Device::localTime() const {
    if (injectedBase_) return FieldsOfSeconds(localSeconds());
    const std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

std::string Device::localTimeIso() const {
    // One reading supplies all fields, so the text cannot mix values from both sides of a tick.
    const std::tm t = localTime();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.tm_year + 1900, t.tm_mon + 1,
                       t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

// ---- reachability -----------------------------------------------------------------------------

bool Device::HasDefaultRoute(std::string_view routeTable) {
    // Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT; the
    // header line fails the destination test by itself.
    constexpr unsigned kRouteUp = 0x1;
    std::istringstream lines{std::string(routeTable)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream cols(line);
        std::string iface, destination, gateway, flags;
        if (!(cols >> iface >> destination >> gateway >> flags)) continue;
        // The default route is the one with destination zero; loopback does not lead off the
        // machine.
        if (iface == "lo" || destination != "00000000") continue;
        unsigned value = 0;
        // The flags are hexadecimal and the whole column must parse. "0003" has the up bit set and
        // counts; "0002" does not.
        const auto [end, ec] =
            std::from_chars(flags.data(), flags.data() + flags.size(), value, 16);
        if (ec != std::errc() || end != flags.data() + flags.size()) continue;
        if (value & kRouteUp) return true;
    }
    return false;
}

void Device::SetRouteTablePath(std::string path) {
    routePath_ = std::move(path);
    // Otherwise the answer from the old file would stand until the cache ran out.
    cachedReachable_.reset();
}

bool Device::internetReachable() {
    if (forcedReachable_) return *forcedReachable_;
    const auto now = steady_clock::now();
    // The steady clock keeps the cache's age right when the system time is changed.
    if (!cachedReachable_ || now - checkedAt_ >= kReachabilityCache) {
        std::ifstream in(routePath_);
        std::stringstream text;
        text << in.rdbuf();
        // A file that cannot be opened counts as unreachable, and that answer is cached like any
        // other.
        cachedReachable_ = in && HasDefaultRoute(text.str());
        checkedAt_ = now;
    }
    return *cachedReachable_;
}

// ---- leaving the program ----------------------------------------------------------------------

void Device::OpenURL(const std::string& url) {
    // Recorded first, so the hook already finds the item in opened().
    opened_.push_back({"url", url, {}});
    if (openHook_) openHook_(url);
}

void Device::Share(const ShareIntent& intent) {
    opened_.push_back({"intent", intent.text(), intent});
    if (shareHook_) shareHook_(intent);
}

void Device::Quit() {
    if (quitRequested_) return;
    // Set before the hook runs, so a hook that calls Quit again returns at once.
    quitRequested_ = true;
    if (quitHook_) quitHook_();
}

void Device::SetSleepTimeout(int value) {
    // The hook hears changes only; setting the current value again does nothing.
    if (value == sleepTimeout_) return;
    sleepTimeout_ = value;
    if (sleepHook_) sleepHook_(value);
}

// ---- app state --------------------------------------------------------------------------------

int Device::AddFocusListener(std::function<void(bool)> listener) {
    // Ids count up and are not reused on removal, so a stale id cannot remove a later listener.
    const int id = nextListenerId_++;
    focusListeners_.emplace_back(id, std::move(listener));
    return id;
}

void Device::RemoveFocusListener(int id) {
    std::erase_if(focusListeners_, [id](const auto& l) { return l.first == id; });
}

void Device::NotifyFocus(bool foreground) {
    if (foreground == foreground_) return;
    // Updated before the calls, so listeners that ask foreground() see the new state.
    foreground_ = foreground;
    // By id: a listener may add or remove listeners (its own or others') while it runs, and a
    // removed one must not hear this notification.
    std::vector<int> ids;
    for (auto& [id, fn] : focusListeners_) ids.push_back(id);
    // Listeners added during this loop are not in `ids` and first hear the next change.
    for (int id : ids) {
        auto it = std::find_if(focusListeners_.begin(), focusListeners_.end(),
                               [id](const auto& l) { return l.first == id; });
        if (it == focusListeners_.end()) continue;
        std::function<void(bool)> fn = it->second;  // the vector may grow while it runs
        fn(foreground);
    }
}

}  // namespace wf
