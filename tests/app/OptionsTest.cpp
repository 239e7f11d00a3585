/*
 * Runs ParseOptions over whole command lines. Two tables drive most of it: one pairs arguments
 * with a check on the parsed options, the other pairs arguments with pieces of text that the error
 * has to contain. Both loops put the printed argument list into their failure messages, because
 * the source line alone would not tell which row failed. A last test covers the overload that
 * takes argc and argv.
 */
#include "app/Options.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wf::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The check runs only once the parse has succeeded, so it can read the options without looking at
// ok first.
struct GoodLine {
    std::vector<std::string> args;
    std::function<void(const Options&)> check;
};

// Rows use both spellings, "--level 1" and "--level=32". A repeated flag is allowed and its last
// value counts: "--level 3 --level 4" gives 4. The leap day 2028-02-29 passes here, while
// 2027-02-30 is refused in the table of bad lines.
TEST(Options, GoodCommandLines) {
    const std::vector<GoodLine> cases = {
        {{},
         [](const Options& o) {
             EXPECT_FALSE(o.headless);
             EXPECT_FALSE(o.drive);
             EXPECT_EQ(o.scene, "SplashScreen");
             // dataDir and ads test false until their flags are given, so an absent flag can be
             // told from a given value.
             EXPECT_FALSE(o.dataDir);
             EXPECT_FALSE(o.ads);
             // The fallback is 1800 frames. The row with 2.5 seconds expects 150, which is 60
             // frames a second, so the fallback lasts 30 seconds.
             EXPECT_EQ(o.HeadlessFrameLimit(), 30 * 60);
         }},
        {{"--headless", "--frames", "5"},
         [](const Options& o) {
             EXPECT_TRUE(o.headless);
             // A given count replaces the fallback of 1800. The next row shows that 0 is kept as a
             // limit of its own and not taken for "not given".
             EXPECT_EQ(o.HeadlessFrameLimit(), 5);
         }},
        {{"--headless", "--frames", "0"},
         [](const Options& o) { EXPECT_EQ(o.HeadlessFrameLimit(), 0); }},
        {{"--seconds=2.5"}, [](const Options& o) { EXPECT_EQ(o.HeadlessFrameLimit(), 150); }},
        {{"--drive", "--data-dir", "/tmp/w f", "--scene", "MainMenu"},
         [](const Options& o) {
             EXPECT_TRUE(o.drive);
             EXPECT_EQ(o.dataDir, "/tmp/w f");
             EXPECT_EQ(o.scene, "MainMenu");
         }},
        {{"--level", "1"}, [](const Options& o) { EXPECT_EQ(o.level, 1); }},
        {{"--level=32"}, [](const Options& o) { EXPECT_EQ(o.level, 32); }},
        {{"--clock", "2027-01-01T09:00:00"},
         [](const Options& o) { EXPECT_EQ(o.clock, "2027-01-01T09:00:00"); }},
        {{"--clock", "2028-02-29"}, [](const Options& o) { EXPECT_EQ(o.clock, "2028-02-29"); }},
        {{"--ads", "fill"}, [](const Options& o) { EXPECT_EQ(o.ads, AdsMode::Fill); }},
        {{"--ads", "empty"}, [](const Options& o) { EXPECT_EQ(o.ads, AdsMode::Empty); }},
        {{"--ads=close-early"}, [](const Options& o) { EXPECT_EQ(o.ads, AdsMode::CloseEarly); }},
        {{"--window", "1920x1080", "--fullscreen"},
         [](const Options& o) {
             // The extra parentheses keep the macro from splitting its arguments at the comma
             // inside the braces.
             EXPECT_EQ(o.window, (WindowSize{1920, 1080}));
             EXPECT_TRUE(o.fullscreen);
         }},
        {{"--screenshot", "shot.png", "--after", "0"},
         [](const Options& o) {
             EXPECT_EQ(o.screenshot, "shot.png");
             EXPECT_EQ(o.screenshotAfter, 0.0);
         }},
        {{"--offline", "--developer", "--autoplay"},
         [](const Options& o) {
             EXPECT_TRUE(o.offline);
             EXPECT_TRUE(o.developer);
             EXPECT_TRUE(o.autoplay);
         }},
        {{"--content", "/"}, [](const Options& o) { EXPECT_EQ(o.contentDir, "/"); }},
        {{"--level", "3", "--level", "4"}, [](const Options& o) { EXPECT_EQ(o.level, 4); }},
        {{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        {{"--version"}, [](const Options& o) { EXPECT_TRUE(o.version); }},
    };
    for (const GoodLine& c : cases) {
        const std::string line = ::testing::PrintToString(c.args);
        const ParsedOptions parsed = ParseOptions(c.args);
        // A fatal assertion: the first row that fails to parse ends the test, and the rows after
        // it are not tried.
        ASSERT_TRUE(parsed.ok) << line << ": " << parsed.error;
        // A failed expectation inside a lambda reports only its own place; the trace adds the
        // arguments until this pass of the loop ends.
        SCOPED_TRACE(line);
        c.check(parsed.options);
    }
}

// The mentions are plain substrings, searched for one by one and in no set order. Those with
// single quotes match only if the message quotes the value exactly as typed.
struct BadLine {
    std::vector<std::string> args;
    std::vector<std::string> mentions;  // the error must name each
};

// Level 0 and 33 fail here while 1 and 32 pass above, which pins both ends of the range. A flag is
// not swallowed as the value of the one before it: "--data-dir --offline" lacks a value. A
// negative number is, though: "--after -1" is refused for the value '-1'.
TEST(Options, BadCommandLinesGiveOneErrorNamingFlagAndValue) {
    const std::vector<BadLine> cases = {
        {{"--bogus"}, {"--bogus"}},
        {{"--headless", "-x"}, {"-x"}},
        {{"play"}, {"play"}},
        {{"--window", "12"}, {"--window", "'12'"}},
        {{"--window", "0x720"}, {"--window", "'0x720'"}},
        {{"--window", "1280x"}, {"--window", "'1280x'"}},
        {{"--window", "-5x10"}, {"--window", "'-5x10'"}},
        {{"--screenshot", "a.png", "--after", "-1"}, {"--after", "'-1'"}},
        {{"--screenshot", "a.png", "--after", "soon"}, {"--after", "'soon'"}},
        {{"--after", "3"}, {"--after", "--screenshot"}},
        {{"--clock", "garbage"}, {"--clock", "'garbage'"}},
        {{"--clock", "2027-02-30T09:00:00"}, {"--clock", "'2027-02-30T09:00:00'"}},
        {{"--clock", "2027-01-01T25:00:00"}, {"--clock"}},
        {{"--level", "0"}, {"--level", "'0'"}},
        {{"--level", "33"}, {"--level", "'33'"}},
        {{"--level", "3x"}, {"--level", "'3x'"}},
        {{"--ads", "sometimes"}, {"--ads", "'sometimes'"}},
        {{"--frames", "-5"}, {"--frames", "'-5'"}},
        {{"--frames", "1.5"}, {"--frames", "'1.5'"}},
        {{"--seconds", "nan"}, {"--seconds", "'nan'"}},
        {{"--seconds", "1e99"}, {"--seconds", "'1e99'"}},
        {{"--frames", "10", "--seconds", "1"}, {"--frames", "--seconds"}},
        {{"--data-dir"}, {"--data-dir", "needs a value"}},
        {{"--data-dir", "--offline"}, {"--data-dir", "needs a value"}},
        {{"--data-dir="}, {"--data-dir"}},
        {{"--scene="}, {"--scene"}},
        {{"--scene", "../secrets"}, {"--scene", "'../secrets'"}},
        {{"--content", "/no/such/folder"}, {"--content", "'/no/such/folder'"}},
        {{"--headless=yes"}, {"--headless", "takes no value"}},
    };
    for (const BadLine& c : cases) {
        const std::string line = ::testing::PrintToString(c.args);
        const ParsedOptions parsed = ParseOptions(c.args);
        // Not fatal, so every row is tried even after one fails.
        EXPECT_FALSE(parsed.ok) << line;
        EXPECT_THAT(parsed.error, Not(HasSubstr("\n"))) << line;
        for (const std::string& m : c.mentions) EXPECT_THAT(parsed.error, HasSubstr(m)) << line;
    }
}

TEST(Options, ArgvFormSkipsTheProgramName) {
    // The count of 4 includes the program name. If that were not skipped, it would be refused as a
    // stray word, like "play" in the table above.
    const char* argv[] = {"wrenfield", "--headless", "--level", "7"};
    const ParsedOptions parsed = ParseOptions(4, argv);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.level, 7);
}

}  // namespace
}  // namespace wf::test
