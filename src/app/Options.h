// The command line of `wrenfield`. Parsing only reads the arguments (and checks that a --content
// folder exists); acting on the options is the caller's job.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wf {

// How the simulated advert networks behave for this run.
enum class AdsMode { Fill, Empty, CloseEarly };
const char* AdsModeName(AdsMode mode);  // "fill", "empty", "close-early"

struct WindowSize {
    int width = 1280;
    int height = 720;
    bool operator==(const WindowSize&) const = default;
};

struct Options {
    // Plain --headless stops after this much simulated time unless the game quits first: long
    // enough for the splash and the menu to come up, short enough for `./play` on a server.
    static constexpr double kDefaultHeadlessSeconds = 30;

    bool headless = false;
    bool drive = false;
    bool autoplay = false;
    bool offline = false;
    bool fullscreen = false;
    bool developer = false;
    bool help = false;
    bool version = false;

    std::string scene = "SplashScreen";
    std::optional<int> level;  // 1..32
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::string> clock;  // ISO local time, already checked
    std::optional<AdsMode> ads;
    std::optional<WindowSize> window;
    std::optional<std::string> screenshot;
    std::optional<double> screenshotAfter;  // seconds
    std::optional<long> frames;             // run limit
    std::optional<double> seconds;          // run limit

    // Frames a headless run may step: --frames, --seconds at 60 frames a second, or the default.
    long HeadlessFrameLimit() const;
};

struct ParsedOptions {
    bool ok = false;
    Options options;
    std::string error;  // one line naming the flag and the value, when !ok
};

// `args` excludes the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);
ParsedOptions ParseOptions(int argc, const char* const* argv);

std::string UsageText();

}  // namespace wf
