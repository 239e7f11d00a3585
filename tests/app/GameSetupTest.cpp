/*
 * Checks the start-up steps that lead from the command line to a ready engine: choosing the data
 * folder, registering component types and applying the options. The last test runs an engine on a
 * folder inside a temporary directory, writes a setting and a log line, and lets the engine go
 * before it looks at the files. A second engine then opens the same store to show that the value
 * reached the disk.
 */
#include "app/GameSetup.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "app/Options.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NavigationSystem.h"
#include "engine/SceneLibrary.h"
#include "engine/SettingsStore.h"
#include "engine/TypeRegistry.h"

namespace wf::test {
namespace {

TEST(GameSetup, DataDirFollowsFlagThenXdgThenHome) {
    struct Case {
        const char* flag;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // The flag is taken as it stands, while the other two bases get a subfolder. A relative or
    // empty XDG path counts as unset and falls through to home.
    const Case cases[] = {
        {"/d", "/xdg", "/home/u", "/d"},
        {nullptr, "/xdg", "/home/u", "/xdg/wrenfield"},
        {nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/wrenfield"},
        {nullptr, "", "/home/u", "/home/u/.local/share/wrenfield"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/wrenfield"},
    };
    for (const Case& c : cases) {
        Options o;
        // Null stands for a flag not given, so the option keeps its default.
        if (c.flag) o.dataDir = c.flag;
        EXPECT_EQ(DataDirFor(o, c.xdg, c.home), c.expected)
            << (c.flag ? c.flag : "-") << " " << (c.xdg ? c.xdg : "-");
    }
}

TEST(GameSetup, RegistersTheEngineTypesAndToleratesASecondCall) {
    RegisterAllTypes();
    RegisterAllTypes();
    for (const char* type : {"Canvas", "RectTransform", "Image", "Text", "Button"})
        EXPECT_NE(TypeRegistry::Find(type), nullptr) << type;
}

TEST(GameSetup, PrepareEngineAppliesTheCommandLine) {
    TempDir data, content;
    Options o;
    o.clock = "2027-01-01T09:00:00";
    o.offline = true;
    o.contentDir = content.path();
    // Two levels below the temporary folder, so setup has to create the parents too.
    const std::string dir = data / "nested/wrenfield";
    {
        Engine engine;
        PrepareEngine(engine, o, dir);
        engine.settings().SetInt("Coins", 3);
        Log::Info("setup test line");
        EXPECT_EQ(engine.settings().path(), dir + "/settings.db");
        EXPECT_TRUE(engine.settings().persistent());
        EXPECT_EQ(engine.device().localTimeIso(), "2027-01-01T09:00:00");
        EXPECT_FALSE(engine.device().internetReachable());
        EXPECT_EQ(engine.scenes().contentDir(), content.path());
        EXPECT_EQ(engine.GetSystem<NavigationSystem>()->mesh().cacheFolder(), dir + "/cache");
        // Logging ends before the log file's size is read below.
        EndRunLogging();
    }
    EXPECT_TRUE(std::filesystem::exists(dir + "/settings.db"));
    EXPECT_GT(std::filesystem::file_size(dir + "/wrenfield.log"), 0u);
    // The store is the real file: a second run sees the first run's value.
    Engine again;
    // Only the store is attached here, so the value can come from nowhere but the file.
    again.UseSettings(std::make_unique<SettingsStore>(dir + "/settings.db"));
    EXPECT_EQ(again.settings().GetInt("Coins"), 3);
}

}  // namespace
}  // namespace wf::test
