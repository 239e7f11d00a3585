/*
 * Exercises Device through three areas: an injectable local clock, a default-route check on a
 * routing table, and requests or events such as URLs, shares, quitting and focus changes. The
 * clock tests set a local time, move it with Advance and compare whole calendar dates. The route
 * tests hand table text to HasDefaultRoute directly, or put it in a temporary file that the Device
 * is pointed at. The remaining tests register callbacks that append to local vectors, then compare
 * order and count. A test that needs a Device builds its own, so no clock, hook or record carries
 * over.
 */
#include "engine/Device.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

namespace wf {
namespace {

namespace fs = std::filesystem;

// Equality covers all seven fields, so one EXPECT_EQ checks a full date. The fields are filled by
// position and are all ints, so a changed order would still compile.
struct Date {
    int year, month, day, dayOfYear, hour, minute, second;
    bool operator==(const Date&) const = default;
};

// GoogleTest finds this operator through the type's namespace and prints readable dates when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Date& d) {
    return os << d.year << "-" << d.month << "-" << d.day << " (day " << d.dayOfYear << ") "
              << d.hour << ":" << d.minute << ":" << d.second;
}

// The getters are separate calls, so the result is one instant only while the clock stands still,
// as the injected one does between Advance calls.
Date Read(const Device& d) {
    return {d.year(), d.month(), d.day(), d.dayOfYear(), d.hour(), d.minute(), d.second()};
}

TEST(DeviceTest, InjectedClockCrossesMidnightAndTheYearWithSimulatedTime) {
    Device d;
    ASSERT_TRUE(d.SetLocalTime("2026-12-31T23:59:30"));
    EXPECT_EQ(Read(d), (Date{2026, 12, 31, 365, 23, 59, 30}));
    EXPECT_EQ(d.dayOfWeek(), 4);  // a Thursday
    // 23:59:30 plus 29.75 s is 23:59:59.75, which must read as second 59: fractions are cut, not
    // rounded. The fraction is still kept, so the next 0.25 s completes the minute and rolls over
    // the day, month and year.
    d.Advance(29.75);
    EXPECT_EQ(Read(d), (Date{2026, 12, 31, 365, 23, 59, 59}));
    d.Advance(0.25);
    EXPECT_EQ(Read(d), (Date{2027, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(d.localTimeIso(), "2027-01-01T00:00:00");
    // localSeconds counts local wall time as if it had no zone offset, so the remainder at
    // midnight is 0 in whatever time zone the test runs.
    EXPECT_EQ(d.localSeconds() % 86400, 0) << "local midnight falls on a whole day";
}

TEST(DeviceTest, InjectedClockKnowsLeapYears) {
    Device d;
    ASSERT_TRUE(d.SetLocalTime("2028-02-28T12:00"));
    d.Advance(86400);
    // January's 31 days plus 29 make February 29 day 60, and March 1 becomes day 61 instead of 60.
    EXPECT_EQ(Read(d), (Date{2028, 2, 29, 60, 12, 0, 0}));
    d.Advance(86400);
    EXPECT_EQ(Read(d), (Date{2028, 3, 1, 61, 12, 0, 0}));
    ASSERT_TRUE(d.SetLocalTime("2028-12-31"));
    EXPECT_EQ(d.dayOfYear(), 366);
}

TEST(DeviceTest, FrameStepsAddUpExactly) {
    Device d;
    ASSERT_TRUE(d.SetLocalTime("2027-06-01T08:00:00"));
    const std::time_t start = d.localSeconds();
    // 1/60 has no exact binary form, so a plain running sum of these 216000 steps could end just
    // below 3600 and read as 3599 once the fraction is cut.
    for (int i = 0; i < 60 * 60 * 60; ++i) d.Advance(1.0 / 60.0);  // an hour at 60 fps
    EXPECT_EQ(d.localSeconds() - start, 3600);
    EXPECT_EQ(d.hour(), 9);
    d.Advance(-5);  // time never runs back
    EXPECT_EQ(d.localSeconds() - start, 3600);
}

TEST(DeviceTest, ClockFromBrokenDownTime) {
    std::tm t{};
    // tm counts years from 1900 and months from 0, so month 2 is March and the day of the year is
    // 31 + 28 + 10 = 69. The weekday and year-day fields stay zero here, yet 3 and 69 are
    // expected, so they must be worked out from the date.
    t.tm_year = 2027 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 10;
    t.tm_hour = 8;
    t.tm_min = 15;
    Device d;
    d.SetLocalTime(t);
    EXPECT_EQ(Read(d), (Date{2027, 3, 10, 69, 8, 15, 0}));
    EXPECT_EQ(d.dayOfWeek(), 3);
    t.tm_mon = 12;  // one past December, as tm arithmetic allows
    d.SetLocalTime(t);
    EXPECT_EQ(Read(d), (Date{2028, 1, 10, 10, 8, 15, 0}));
}

TEST(DeviceTest, IsoForms) {
    // This value is the base for the two forms below: leaving out the seconds means :00, and
    // leaving out the time means midnight, 9 * 3600 s earlier.
    const std::time_t nineAm = *Device::ParseIsoLocal("2027-01-01T09:00:00");
    EXPECT_EQ(Device::ParseIsoLocal("2027-01-01 09:00"), nineAm);
    EXPECT_EQ(Device::ParseIsoLocal("2027-01-01"), nineAm - 9 * 3600);
    // One day and one second after the epoch is 86400 + 1, with no time zone offset mixed in.
    EXPECT_EQ(Device::ParseIsoLocal("1970-01-02T00:00:01"), 86401);

    // The whole string has to match and name a real date. The entries cover missing or short
    // fields, values out of range, February 29 in a common year, April 31, wrong separators, and
    // trailing text such as a zone or a fraction.
    for (const char* bad :
         {"", "2027", "2027-1-01", "2027-13-01", "2027-02-29", "2027-04-31", "2027-01-01T24:00",
          "2027-01-01T09:60", "2027-01-01T09", "2027-01-01T09:00:00Z", "2027-01-01T09:00:00.5",
          "2027/01/01", "2027-01-01x"}) {
        EXPECT_FALSE(Device::ParseIsoLocal(bad)) << bad;
    }
    Device d;
    ASSERT_TRUE(d.SetLocalTime("2027-05-05T05:05:05"));
    EXPECT_FALSE(d.SetLocalTime("2027-02-30"));
    EXPECT_EQ(d.localTimeIso(), "2027-05-05T05:05:05") << "a rejected time leaves the clock";
}

TEST(DeviceTest, RealClockUntilSetAndAfterUseRealClock) {
    Device d;
    auto realNow = [] {
        const std::time_t now = std::time(nullptr);
        std::tm t{};
        localtime_r(&now, &t);
        return t;
    };
    EXPECT_FALSE(d.clockInjected());
    const std::tm before = realNow();
    const std::tm seen = d.localTime();
    // Only the year and the day are compared, because the seconds can move on between the two
    // reads.
    EXPECT_EQ(seen.tm_year, before.tm_year);
    EXPECT_EQ(seen.tm_yday, before.tm_yday);
    // A million seconds is over eleven days, so a clock that took the step would show another day
    // of the year.
    d.Advance(1e6);  // simulated time does not move the real clock
    EXPECT_EQ(d.localTime().tm_yday, realNow().tm_yday);

    ASSERT_TRUE(d.SetLocalTime("2030-01-01"));
    EXPECT_EQ(d.year(), 2030);
    d.UseRealClock();
    EXPECT_EQ(d.year(), realNow().tm_year + 1900);
}

// ---- reachability -----------------------------------------------------------------------------

constexpr const char* kHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Each row is put under the header line and parsed as one table. A route counts as default when
// destination and mask are both zero. It must also be up (bit 1 of the hexadecimal flags) and not
// on loopback: 0003 and 0001 pass, 0002 does not. A row that cannot be read counts as no route.
TEST(DeviceTest, DefaultRouteInTheRoutingTable) {
    struct Case {
        const char* what;
        std::string routes;
        bool reachable;
    };
    const std::vector<Case> cases = {
        {"default via a gateway", "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
         true},
        {"default on a point-to-point link",
         "wg0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", true},
        {"default after local routes",
         "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
         "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
         true},
        {"local routes only", "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
         false},
        {"default route that is down",
         "eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", false},
        {"default on loopback", "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n",
         false},
        {"unreadable flags", "eth0\t00000000\t0101A8C0\tzz\t0\t0\t100\t00000000\t0\t0\t0\n", false},
        {"truncated line", "eth0\t00000000\n", false},
        {"no routes", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Device::HasDefaultRoute(kHeader + c.routes), c.reachable) << c.what;
    }
    EXPECT_FALSE(Device::HasDefaultRoute(""));
}

// Owns one uniquely named file for the length of a test. The destructor removes it even when a
// failed assertion leaves the test early.
class TempFile {
public:
    TempFile() {
        std::string pattern = (fs::temp_directory_path() / "wf-route-XXXXXX").string();
        // mkstemp replaces the X characters in place, so it needs the writable buffer, and the
        // path is taken from it only afterwards.
        const int fd = mkstemp(pattern.data());
        if (fd < 0) ADD_FAILURE() << "mkstemp failed";
        close(fd);
        path_ = pattern;
    }
    ~TempFile() {
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        fs::remove(path_, ec);
    }
    // Opening truncates the file, so each call replaces the table. The temporary stream closes at
    // the end of the statement, so the text is on file before a Device reads it.
    void Write(const std::string& text) const { std::ofstream(path_) << text; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

TEST(DeviceTest, ReachabilityReadsTheTableAtMostEveryFewSeconds) {
    TempFile table;
    table.Write(std::string(kHeader) +
                "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
    Device d;
    d.SetRouteTablePath(table.path());
    EXPECT_TRUE(d.internetReachable());
    table.Write(kHeader);
    EXPECT_TRUE(d.internetReachable()) << "the answer stands for a few seconds";
    // Setting the path drops the remembered answer, even when the path is the same, so the test
    // sees the new table without waiting.
    d.SetRouteTablePath(table.path());
    EXPECT_FALSE(d.internetReachable());
    d.SetRouteTablePath(table.path() + ".missing");
    EXPECT_FALSE(d.internetReachable());
}

TEST(DeviceTest, ReachabilityOverride) {
    TempFile table;
    table.Write(kHeader);
    Device d;
    d.SetRouteTablePath(table.path());
    // The table holds no default route, so a true answer can only come from the override.
    d.SetInternetReachable(true);
    EXPECT_TRUE(d.internetReachable());
    d.SetInternetReachable(false);
    EXPECT_FALSE(d.internetReachable());
    d.SetInternetReachable(std::nullopt);
    EXPECT_FALSE(d.internetReachable());
}

// ---- leaving the program ----------------------------------------------------------------------

TEST(DeviceTest, OpenedUrlsAndIntentsAreRecordedInOrderAndHooked) {
    Device d;
    std::vector<std::string> hooked;
    d.OnOpenURL([&](const std::string& url) { hooked.push_back("url " + url); });
    d.OnShare([&](const ShareIntent& i) { hooked.push_back("share " + i.chooserTitle); });

    d.OpenURL("https://example.org/rate");
    ShareIntent intent;
    intent.extras[ShareIntent::kExtraSubject] = "Play with me";
    intent.extras[ShareIntent::kExtraText] = "Come and play";
    intent.chooserTitle = "Share via";
    d.Share(intent);
    ShareIntent spelledOtherwise;
    // This bare key is not the constant used above, yet the recorded text must still be found
    // under it.
    spelledOtherwise.extras["EXTRA_TEXT"] = "Hello";
    d.Share(spelledOtherwise);

    EXPECT_EQ(hooked, (std::vector<std::string>{"url https://example.org/rate", "share Share via",
                                                "share "}));
    const std::vector<OpenedItem> opened = d.TakeOpened();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].kind, "url");
    EXPECT_EQ(opened[0].text, "https://example.org/rate");
    EXPECT_EQ(opened[1].kind, "intent");
    EXPECT_EQ(opened[1].text, "Come and play");
    EXPECT_EQ(opened[1].intent.action, ShareIntent::kActionSend);
    EXPECT_EQ(opened[1].intent.type, "text/plain");
    EXPECT_EQ(opened[1].intent.extras.size(), 2u);
    EXPECT_EQ(opened[2].text, "Hello");
    EXPECT_TRUE(d.TakeOpened().empty()) << "taking clears the record";
}

TEST(DeviceTest, QuitAndSleepTimeoutCallTheirHooksOnce) {
    Device d;
    int quits = 0;
    std::vector<int> timeouts;
    d.OnQuit([&] { ++quits; });
    d.OnSleepTimeout([&](int v) { timeouts.push_back(v); });
    EXPECT_FALSE(d.quitRequested());
    d.Quit();
    d.Quit();
    EXPECT_TRUE(d.quitRequested());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(d.sleepTimeout(), Device::kSystemSetting);
    d.SetSleepTimeout(Device::kNeverSleep);
    // Repeating the current value does not call the hook, so three calls leave two entries.
    d.SetSleepTimeout(Device::kNeverSleep);
    d.SetSleepTimeout(30);
    EXPECT_EQ(timeouts, (std::vector<int>{Device::kNeverSleep, 30}));
}

TEST(DeviceTest, FocusListenersHearEachChangeOnce) {
    Device d;
    std::vector<std::string> heard;
    int second = 0;
    // The first listener captures the second's id by reference, because that id exists only after
    // the next registration. Its removal must take effect within the same round: "b:back" is never
    // heard while "c:back" still is. On the later round it removes the same id again, which must
    // do no harm.
    d.AddFocusListener([&](bool fg) {
        heard.push_back(fg ? "a:fore" : "a:back");
        d.RemoveFocusListener(second);  // removed while the notification is under way
    });
    second = d.AddFocusListener([&](bool fg) { heard.push_back(fg ? "b:fore" : "b:back"); });
    const int third =
        d.AddFocusListener([&](bool fg) { heard.push_back(fg ? "c:fore" : "c:back"); });

    d.NotifyFocus(true);  // already in the foreground
    EXPECT_TRUE(heard.empty());
    d.NotifyFocus(false);
    d.NotifyFocus(false);
    EXPECT_FALSE(d.foreground());
    d.RemoveFocusListener(third);
    d.NotifyFocus(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:back", "c:back", "a:fore"}));
}

}  // namespace
}  // namespace wf
