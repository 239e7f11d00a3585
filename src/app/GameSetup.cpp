#include "app/GameSetup.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "ads/AdsTypes.h"
#include "app/Options.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/Log.h"
#include "engine/NavigationSystem.h"
#include "engine/SceneLibrary.h"
#include "engine/SettingsStore.h"
#include "engine/TypeRegistry.h"
#include "levels/LevelsTypes.h"
#include "menus/MenusTypes.h"
#include "minigames/MinigamesTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/adnet/AdSimulation.h"
#include "platform/analytics/AnalyticsService.h"
#include "player/PlayerTypes.h"
#include "progress/DeveloperMode.h"
#include "progress/ProgressTypes.h"
#include "story/StoryTypes.h"
#include "uianim/UiAnimTypes.h"
#include "wardrobe/WardrobeTypes.h"
#include "world/WorldTypes.h"

namespace wf {

namespace {

// What the game folders added on the first registration, in registration order.
std::vector<const TypeInfo*>& GameTypes() {
    static std::vector<const TypeInfo*> types;
    return types;
}

}  // namespace

void RegisterAllTypes() {
    RegisterEngineTypes();
    // Platform first: game components refer to its types.
    RegisterPlatformTypes();
    // Only the first call adds anything; later ones find every type registered already.
    const size_t before = TypeRegistry::All().size();
    RegisterProgressTypes();
    RegisterLevelsTypes();
    RegisterMenusTypes();
    RegisterWardrobeTypes();
    RegisterStoryTypes();
    RegisterUiAnimTypes();
    RegisterPlayerTypes();
    RegisterWorldTypes();
    RegisterMinigamesTypes();
    RegisterAdsTypes();
    const auto& all = TypeRegistry::All();
    for (size_t i = before; i < all.size(); ++i) GameTypes().push_back(all[i]);
}

const std::vector<const TypeInfo*>& GameComponentTypes() {
    return GameTypes();
}

std::string DataDirFor(const Options& options, const char* xdgDataHome, const char* home) {
    if (options.dataDir) return *options.dataDir;
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/wrenfield";
    std::string base = home ? home : "";
    if (base.empty()) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) base = pw->pw_dir;
    }
    if (base.empty()) base = ".";
    return base + "/.local/share/wrenfield";
}

std::string DataDirFor(const Options& options) {
    return DataDirFor(options, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

void PrepareEngine(Engine& engine, const Options& options, const std::string& dataDir) {
    Log::ToStderr(true);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        // The store falls back to memory and says so; the game still plays.
        Log::Error(fmt::format("Cannot create the data folder {}: {}", dataDir, ec.message()));
    } else {
        Log::ToFile(dataDir + "/wrenfield.log");
        analytics::AnalyticsService::Of(engine).SetEventFile(dataDir + "/analytics.jsonl");
        // The town's navigation mesh, baked by the first start: later ones skip the build.
        if (auto* nav = engine.GetSystem<NavigationSystem>())
            nav->SetCacheFolder(dataDir + "/cache");
    }
    engine.UseSettings(std::make_unique<SettingsStore>(dataDir + "/settings.db"));
    DeveloperMode::DeveloperKeys = options.developer;

    if (options.clock) engine.device().SetLocalTime(*options.clock);
    if (options.offline) engine.device().SetInternetReachable(false);
    // The simulated networks exist from the start; offline, their loads fail like real ones.
    adnet::SimSettings& ads = adnet::AdSimulation::Of(engine).settings();
    if (options.ads) {
        ads.fill = *options.ads != AdsMode::Empty;
        ads.player = *options.ads == AdsMode::CloseEarly ? adnet::PlayerBehaviour::CloseEarly
                                                         : adnet::PlayerBehaviour::Watch;
    }
    if (options.contentDir) engine.scenes().SetContentDir(*options.contentDir);
}

void EndRunLogging() {
    Log::ToFile("");
    Log::ToStderr(false);
}

}  // namespace wf
