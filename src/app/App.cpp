#include "app/App.h"

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <fmt/format.h>

#include "app/Autopilot.h"
#include "app/Drive.h"
#include "app/FrontEnd.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/FrameProfile.h"
#include "platform/adnet/AdSimulation.h"

namespace wf {
namespace {

// Simulated time the whole autoplay run may take before it gives up.
constexpr double kAutoplaySeconds = 3 * 3600;

bool HasEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool HasDisplay() {
    return HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY");
}

FrontEndConfig WindowSettings(const Options& options, const std::string& dataDir) {
    FrontEndConfig c;
    if (options.window) {
        c.window.width = options.window->width;
        c.window.height = options.window->height;
    }
    c.window.fullscreen = options.fullscreen;
    c.screenshot = options.screenshot;
    c.screenshotAfter = options.screenshotAfter.value_or(0);
    c.fixedStep = options.screenshot.has_value();
    c.screenshotFolder = dataDir;
    if (options.frames) c.frameLimit = *options.frames;
    if (options.seconds) c.secondsLimit = *options.seconds;
    // With no display, SDL would open an invisible window and play on unseen; only a
    // screenshot, or an explicit SDL_VIDEODRIVER, wants that.
    if (!HasDisplay() && !HasEnv("SDL_VIDEODRIVER") && options.screenshot)
        c.window.driver = "offscreen";
    return c;
}

// The window, or null (said on `err`) when the game has to play headless instead.
std::unique_ptr<FrontEnd> OpenWindow(Engine& engine, const Options& options,
                                     const std::string& dataDir, std::ostream& err,
                                     bool screenshotEnds = true) {
    FrontEndConfig config = WindowSettings(options, dataDir);
    config.screenshotEnds = screenshotEnds;
    std::string why;
    std::unique_ptr<FrontEnd> window;
    if (!HasDisplay() && !HasEnv("SDL_VIDEODRIVER") && config.window.driver.empty()) {
        why = "no display found";
    } else {
        window = FrontEnd::Open(engine, config, &why);
        if (!window) why = "cannot open a window: " + why;
    }
    if (!window) {
        err << "wrenfield: " << why << "; playing headless\n";
        if (options.screenshot) err << "wrenfield: no screenshot is taken without a window\n";
    }
    return window;
}

// Points the engine's default content folder at --content for the run, and back afterwards (a
// test process runs many engines).
class ContentOverride {
public:
    explicit ContentOverride(const std::optional<std::string>& dir) {
        if (!dir) return;
        if (const char* old = std::getenv(kVariable)) previous_ = old;
        setenv(kVariable, dir->c_str(), 1);
        active_ = true;
    }
    ~ContentOverride() {
        if (!active_) return;
        if (previous_) {
            setenv(kVariable, previous_->c_str(), 1);
        } else {
            unsetenv(kVariable);
        }
    }
    ContentOverride(const ContentOverride&) = delete;
    ContentOverride& operator=(const ContentOverride&) = delete;

private:
    static constexpr const char* kVariable = "WRENFIELD_CONTENT";
    std::optional<std::string> previous_;
    bool active_ = false;
};

// A fresh folder under the system's temporary one, removed with its contents at the end.
class TempFolder {
public:
    TempFolder() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "wrenfield-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path_ = made;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The headless run, timed: how fast it went and its slowest frames, after the pilot's summary.
int TimedHeadless(Engine& engine, Autopilot& pilot, std::ostream& out) {
    FrameProfile profile;
    engine.SetFrameProfile(&profile);
    const double simStart = engine.time().time;
    const auto wallStart = std::chrono::steady_clock::now();
    const int status = pilot.RunHeadless(kAutoplaySeconds);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    engine.SetFrameProfile(nullptr);
    const double sim = engine.time().time - simStart;
    out << fmt::format("speed: {:.1f} simulated seconds in {:.2f} s, {:.0f} times real time\n", sim,
                       wall, wall > 0 ? sim / wall : 0.0)
        << profile.Report();
    out.flush();
    return status;
}

// Headless unless a window size is asked for, so that a person can watch.
int Autoplay(Engine& engine, const Options& options, const std::string& dataDir, std::ostream& out,
             std::ostream& err) {
    AutoplayConfig config;
    if (options.level) config.onlyLevel = *options.level - 1;
    // What the pilot is doing, for finding out where a level gets stuck.
    if (std::getenv("WRENFIELD_AUTOPLAY_TRACE")) config.trace = &err;
    Autopilot pilot(engine, out, config);
    AddGameStrategies(pilot);
    // Adverts are watched to the end, as the simulated player does.
    // A picture taken while the pilot plays does not end the run.
    std::unique_ptr<FrontEnd> window =
        options.window ? OpenWindow(engine, options, dataDir, err, false) : nullptr;
    if (!engine.LoadSceneNow(options.scene)) {
        err << "wrenfield: " << engine.lastLoadError() << "\n";
        return 1;
    }
    if (!window) return TimedHeadless(engine, pilot, out);
    pilot.PrepareProfile();
    window->SetPilot([&pilot] { pilot.BeforeFrame(); }, [&pilot] { return pilot.finished(); });
    window->Run(err);
    return pilot.Finish();
}

int Play(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    // Assets are shared by every engine of the process and read from the content folder the
    // first time an engine starts, so the folder has to be known before that.
    ContentOverride content(options.contentDir);
    Engine engine;
    // The autopilot plays a fresh profile: a folder of its own unless one is given.
    std::optional<TempFolder> scratch;
    if (options.autoplay && !options.dataDir) scratch.emplace();
    const std::string dataDir = scratch ? scratch->path() : DataDirFor(options);
    PrepareEngine(engine, options, dataDir);
    int status = 0;
    if (options.autoplay) {
        status = Autoplay(engine, options, dataDir, out, err);
    } else if (options.drive) {
        // Made before the start scene loads, so "log" reports that load too.
        Drive drive(engine);
        if (!engine.LoadSceneNow(options.scene)) {
            err << "wrenfield: " << engine.lastLoadError() << "\n";
            status = 1;
        } else {
            drive.Run(in, out);
        }
    } else if (std::unique_ptr<FrontEnd> window =
                   options.headless ? nullptr : OpenWindow(engine, options, dataDir, err)) {
        // A person at the window closes full-screen adverts with their close button. Pictures
        // and scripted runs keep the simulated player, so nothing waits for a click.
        if (!options.ads && !options.screenshot)
            adnet::AdSimulation::Of(engine).settings().player = adnet::PlayerBehaviour::Person;
        if (!engine.LoadSceneNow(options.scene)) {
            err << "wrenfield: " << engine.lastLoadError() << "\n";
            status = 1;
        } else {
            status = window->Run(err);
        }
    } else {
        status = HeadlessRunner(engine, out, err).Run(options.scene, options.HeadlessFrameLimit());
    }
    EndRunLogging();
    return status;
}

}  // namespace

int RunWrenfield(int argc, const char* const* argv, std::istream& in, std::ostream& out,
                 std::ostream& err) {
    const ParsedOptions parsed = ParseOptions(argc, argv);
    if (!parsed.ok) {
        err << "wrenfield: " << parsed.error << " (see wrenfield --help)\n";
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        out << UsageText();
        return 0;
    }
    if (options.version) {
        out << "wrenfield " << WF_VERSION << "\n";
        return 0;
    }
    if (options.screenshot && (options.headless || options.drive)) {
        err << "wrenfield: --screenshot needs the window; no screenshot is taken\n";
    }

    RegisterAllTypes();
    return Play(options, in, out, err);
}

}  // namespace wf
