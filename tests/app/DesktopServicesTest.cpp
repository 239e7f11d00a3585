/*
 * Checks how links and shares leave the game: SpawnDetached starts a program from an argument list
 * without a shell, and DesktopServices acts on what the engine's device is asked to open. The
 * second half uses an unseen window, where requests are logged and no program is started.
 */
#include "app/DesktopServices.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/Device.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// The program runs detached and cannot be waited for, so this looks every 10 ms, up to 500 times,
// about 5 s.
bool AppearsSoon(const std::string& path) {
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(path);
}

TEST(SpawnDetached, PassesArgumentsAsTheyAreWithoutAShell) {
    TempDir dir;
    // A URL can hold anything; a shell would run the $(...) and split at the ';'.
    const std::string name = dir / "a b;$(touch pwned)&x=1'\"";
    std::string error;
    ASSERT_TRUE(SpawnDetached({"touch", name}, &error)) << error;
    EXPECT_TRUE(AppearsSoon(name));
    // A shell would have made this file in its working directory, so both likely places are
    // checked.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(SpawnDetached, SaysWhenTheProgramCannotStart) {
    std::string error;
    EXPECT_FALSE(SpawnDetached({"wrenfield-no-such-program"}, &error));
    EXPECT_NE(error.find("wrenfield-no-such-program"), std::string::npos) << error;
    // An empty list names no program and is refused.
    EXPECT_FALSE(SpawnDetached({}, &error));
}

class DesktopServicesTest : public EngineTest {};

TEST_F(DesktopServicesTest, AWindowNoOneSeesOnlyLogsLinksAndShares) {
    {
        DesktopServices services(engine, nullptr, /*seen=*/false);
        engine.device().OpenURL("https://example.org/privacy");
        ShareIntent share;
        share.chooserTitle = "Share via";
        share.extras[ShareIntent::kExtraText] = "Play Wrenfield!";
        engine.device().Share(share);
        EXPECT_TRUE(log.Contains("Not opened without a display: https://example.org/privacy"));
        EXPECT_TRUE(log.Contains("Share via: Play Wrenfield!"));
    }
    // Gone with the window: the device only records again.
    log.Clear();
    engine.device().OpenURL("https://example.org/more");
    EXPECT_TRUE(log.lines().empty());
    // The device recorded two links and one share, with or without the services attached.
    EXPECT_EQ(engine.device().opened().size(), 3u);
}

}  // namespace
}  // namespace wf::test
