#include "app/App.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TempDir.h"

namespace wf::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct Result {
    int status;
    std::string out, err;
};

// Runs the program in this process, as `wrenfield ARGS...` with `input` on stdin.
Result RunGame(std::vector<std::string> args, const std::string& input = "") {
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

    r = RunGame({"--window", "12"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, HasSubstr("--window '12'"));
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;

    r = RunGame({"--autoplay"});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr("autoplay is not available yet"));
}

TEST(App, HeadlessRunPlaysTheSplashScreenAndKeepsItsDataInTheDataDir) {
    TempDir data;
    const Result r = RunGame({"--headless", "--data-dir", data.path(), "--frames", "30"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "scene: SplashScreen\nstopped: frame limit after 30 frames (0.50 simulated seconds)\n");
    EXPECT_TRUE(std::filesystem::exists(data / "settings.db"));
    EXPECT_TRUE(std::filesystem::exists(data / "wrenfield.log"));
}

TEST(App, WithoutHeadlessItSaysThereIsNoWindowYetAndPlaysHeadless) {
    TempDir data;
    const Result r = RunGame({"--data-dir", data.path(), "--frames", "1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, HasSubstr("playing headless"));
    EXPECT_THAT(r.out, StartsWith("scene: SplashScreen\n"));
}

TEST(App, AStartSceneThatCannotLoadExitsWithTheLoadersMessage) {
    TempDir data, content;
    content.Write("scenes/Bad.json", R"({ "scene": "Bad", "objects": [
        { "name": "X", "components": [ { "type": "NoSuchType" } ] } ] })");
    for (const char* mode : {"--headless", "--drive"}) {
        const Result r = RunGame(
            {mode, "--data-dir", data.path(), "--content", content.path(), "--scene", "Bad"},
            R"({"cmd":"quit"})");
        EXPECT_EQ(r.status, 1) << mode;
        EXPECT_THAT(r.err, HasSubstr("Bad.json")) << mode;
        EXPECT_THAT(r.err, HasSubstr("NoSuchType")) << mode;
        EXPECT_EQ(r.out, "") << mode;
    }
    const Result missing =
        RunGame({"--headless", "--data-dir", data.path(), "--scene", "NoSuchScene"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, HasSubstr("NoSuchScene"));
}

TEST(App, DriveAnswersOnStdoutOnly) {
    TempDir data;
    const Result r = RunGame({"--drive", "--data-dir", data.path()},
                             "{\"cmd\":\"scene\"}\n{\"cmd\":\"quit\"}\n{\"cmd\":\"scene\"}\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"ok\":true,\"scene\":\"SplashScreen\",\"loading\":false}\n"
              "{\"ok\":true}\n");
}

}  // namespace
}  // namespace wf::test
