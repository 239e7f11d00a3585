#include "app/App.h"

#include <cstdlib>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "app/Drive.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "engine/Engine.h"

namespace wf {
namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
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

int Play(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    // Assets are shared by every engine of the process and read from the content folder the
    // first time an engine starts, so the folder has to be known before that.
    ContentOverride content(options.contentDir);
    Engine engine;
    PrepareEngine(engine, options, DataDirFor(options));
    int status = 0;
    if (options.drive) {
        // Made before the start scene loads, so "log" reports that load too.
        Drive drive(engine);
        if (!engine.LoadSceneNow(options.scene)) {
            err << "wrenfield: " << engine.lastLoadError() << "\n";
            status = 1;
        } else {
            drive.Run(in, out);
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
    if (options.autoplay) {
        err << "wrenfield: autoplay is not available yet\n";
        return 2;
    }
    if (!options.headless && !options.drive) {
        err << "wrenfield: "
            << (HasDisplay() ? "the window front end is not built yet" : "no display found")
            << "; playing headless\n";
    }
    if (options.screenshot) {
        err << "wrenfield: --screenshot needs the window front end; no screenshot is taken\n";
    }

    RegisterAllTypes();
    return Play(options, in, out, err);
}

}  // namespace wf
