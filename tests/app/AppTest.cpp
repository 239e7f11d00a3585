/*
 * Calls the program's entry function inside the test process, with string streams for stdin,
 * stdout and stderr, and checks exit status, output and the files left behind. Each test builds a
 * command line, passes it through RunGame and reads the Result. Tests that play the game give it a
 * temporary data directory, and those that depend on a display set the SDL and display variables
 * for the length of a scope. Where no window can be opened, the tests that need one are skipped.
 */
#include "app/App.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TempDir.h"
#include "WindowSupport.h"

namespace wf::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Status 0 is a normal end, 1 a scene that could not load and 2 a bad command line.
struct Result {
    int status;
    std::string out, err;
};

// Runs the program in this process, as `wrenfield ARGS...` with `input` on stdin.
Result RunGame(std::vector<std::string> args, const std::string& input = "") {
    // The pointers refer to the strings in args, which is a by-value parameter and so outlives the
    // call. The program name takes index 0, as in a real argv.
    std::vector<const char*> argv = {"wrenfield"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunWrenfield(static_cast<int>(argv.size()), argv.data(), in, out, err);
    return {status, out.str(), err.str()};
}

TEST(App, VersionHelpAndBadCommandLines) {
    Result r = RunGame({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("wrenfield ") + WF_VERSION + "\n");

    r = RunGame({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_THAT(r.out, StartsWith("Usage: wrenfield"));

    // A size needs both width and height, as in 160x90; one number is refused before anything is
    // played.
    r = RunGame({"--window", "12"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, HasSubstr("--window '12'"));
    // A bad command line gives one line on stderr, not the whole usage text.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(App, HeadlessRunPlaysTheSplashScreenAndKeepsItsDataInTheDataDir) {
    TempDir data;
    const Result r = RunGame({"--headless", "--data-dir", data.path(), "--frames", "30"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Compared in full, so any extra line on stdout fails. 30 frames of 1/60 s make the 0.50
    // seconds.
    EXPECT_EQ(
        r.out,
        "scene: SplashScreen\nstopped: frame limit after 30 frames (0.50 simulated seconds)\n");
    EXPECT_TRUE(std::filesystem::exists(data / "settings.db"));
    EXPECT_TRUE(std::filesystem::exists(data / "wrenfield.log"));
}

TEST(App, WithoutAWindowItSaysWhyAndPlaysHeadless) {
    TempDir data;
    {
        // The block ends the override before the next case sets the same variable, so the two do
        // not nest.
        ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
        const Result r = RunGame({"--data-dir", data.path(), "--frames", "1"});
        // Falling back to headless play counts as success; the reason goes to stderr and the scene
        // line to stdout as in a headless run.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_THAT(r.err, HasSubstr("cannot open a window"));
        EXPECT_THAT(r.err, HasSubstr("playing headless"));
        EXPECT_THAT(r.out, StartsWith("scene: SplashScreen\n"));
    }
    // No display and no driver asked for: SDL's invisible window would play unseen.
    ScopedEnv x("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", nullptr);
    const Result r = RunGame({"--data-dir", data.path(), "--frames", "1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, HasSubstr("no display found; playing headless"));
    EXPECT_THAT(r.out, StartsWith("scene: SplashScreen\n"));
}

TEST(App, AWindowedRunPlaysUntilItsLimit) {
    TempDir data;
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen"), audio("SDL_AUDIODRIVER", "dummy");
    const Result r = RunGame({"--data-dir", data.path(), "--frames", "3", "--window", "160x90"});
    // A machine whose SDL lacks the offscreen driver cannot run this case, so it is skipped and
    // not failed.
    if (r.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, Not(HasSubstr("playing headless")));
    EXPECT_EQ(r.out, "") << "stdout stays the game's own";
}

TEST(App, AScreenshotNeedsNoDisplay) {
    TempDir data;
    ScopedEnv x("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", nullptr), audio("SDL_AUDIODRIVER", "dummy");
    const std::string shot = data / "splash.png";
    // The picture is asked for after 0.25 s and no frame limit is given, so taking it also has to
    // end the run.
    const Result r = RunGame(
        {"--data-dir", data.path(), "--window", "160x90", "--screenshot", shot, "--after", "0.25"});
    if (r.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    std::ifstream png(shot, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the length and type of the IHDR chunk, 4 bytes
    // each. Width follows at byte 16 and height at byte 20, so 24 bytes are enough.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    // The stream also fails on a file shorter than 24 bytes, so the size checks below never read a
    // partial header.
    ASSERT_TRUE(png) << "no " << shot;
    // PNG stores numbers with the high byte first: 160 is 0, 0, 0, 160.
    EXPECT_EQ((header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19]), 160);
    EXPECT_EQ((header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23]), 90);

    const Result headless = RunGame({"--headless", "--data-dir", data.path(), "--frames", "1",
                                     "--screenshot", data / "none.png"});
    EXPECT_THAT(headless.err, HasSubstr("--screenshot needs the window"));
    EXPECT_FALSE(std::filesystem::exists(data / "none.png"));
}

TEST(App, AStartSceneThatCannotLoadExitsWithTheLoadersMessage) {
    TempDir data, content;
    content.Write("scenes/Bad.json", R"({ "scene": "Bad", "objects": [
        { "name": "X", "components": [ { "type": "NoSuchType" } ] } ] })");
    // Both modes must fail alike. The quit line would let --drive end with status 0 if the scene
    // did load.
    for (const char* mode : {"--headless", "--drive"}) {
        const Result r = RunGame(
            {mode, "--data-dir", data.path(), "--content", content.path(), "--scene", "Bad"},
            R"({"cmd":"quit"})");
        EXPECT_EQ(r.status, 1) << mode;
        EXPECT_THAT(r.err, HasSubstr("Bad.json")) << mode;
        EXPECT_THAT(r.err, HasSubstr("NoSuchType")) << mode;
        // In drive mode stdout carries answers only, so even this failure leaves it empty.
        EXPECT_EQ(r.out, "") << mode;
    }
    const Result missing =
        RunGame({"--headless", "--data-dir", data.path(), "--scene", "NoSuchScene"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, HasSubstr("NoSuchScene"));
}

TEST(App, DriveAnswersOnStdoutOnly) {
    TempDir data;
    // The third command comes after quit and must get no answer.
    const Result r = RunGame({"--drive", "--data-dir", data.path()},
                             "{\"cmd\":\"scene\"}\n{\"cmd\":\"quit\"}\n{\"cmd\":\"scene\"}\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"ok\":true,\"scene\":\"SplashScreen\",\"loading\":false}\n"
              "{\"ok\":true}\n");
}

}  // namespace
}  // namespace wf::test
