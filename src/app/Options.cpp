/*
 * Parses the command line through one table of flags, each with a function that checks its value
 * and stores it in Options. ParseOptions splits each argument into name and value, finds the flag
 * and runs its function; the first failure ends parsing with a one-line error. Rules that involve
 * two flags are checked after the loop, so the order of arguments does not matter to them.
 * UsageText prints the same table.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <system_error>

#include <fmt/format.h>

#include "engine/Device.h"

namespace wf {
namespace {

constexpr int kLevelCount = 32;
constexpr int kMaxWindowSide = 16384;
// Beyond this a headless limit is surely a typo, and frame counts would overflow.
constexpr double kMaxSeconds = 1e7;

using Apply = std::function<bool(Options&, const std::string& value, std::string* why)>;

// Every flag, once: the parser and --help both read this table.
struct Flag {
    const char* name;
    const char* value;  // placeholder shown in --help; null for a switch
    const char* help;
    // Stores the value and returns true, or returns false with a reason in why. The reason is
    // worded to follow the flag and the quoted value, as in "--level '40' is not a level number
    // from 1 to 32".
    Apply apply;
};

// The whole string must be a decimal integer: from_chars stops at the first character it can't
// use, so "12x" fails on ptr != end. Leading spaces and "+" are refused, "-1" is accepted, and a
// number too big for long comes back as an error in ec.
bool ParseInt(const std::string& s, long* out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, *out);
    return ec == std::errc() && ptr == end && !s.empty();
}

bool ParseNumber(const std::string& s, double* out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, *out);
    // from_chars also reads "inf" and "nan", which would slip through or upset the range checks of
    // callers, so only finite numbers pass.
    return ec == std::errc() && ptr == end && !s.empty() && std::isfinite(*out);
}

bool Seconds(const std::string& value, double* out, std::string* why) {
    if (!ParseNumber(value, out)) {
        *why = "is not a number of seconds";
        return false;
    }
    // Both ends are allowed, so 0 is a valid time.
    if (*out < 0 || *out > kMaxSeconds) {
        *why = fmt::format("must be between 0 and {} seconds", kMaxSeconds);
        return false;
    }
    return true;
}

// Builds the function for a flag without a value. The string it receives is ignored; ParseOptions
// has already refused "--headless=1".
Apply Switch(bool Options::*member) {
    return [member](Options& o, const std::string&, std::string*) {
        o.*member = true;
        return true;
    };
}

// Builds the function for free text. Emptiness has to be checked here, because "--data-dir="
// reaches it as an empty value.
Apply Text(std::optional<std::string> Options::*member) {
    return [member](Options& o, const std::string& value, std::string* why) {
        if (value.empty()) {
            *why = "must not be empty";
            return false;
        }
        o.*member = value;
        return true;
    };
}

// Built on the first call and kept for the rest of the run, so the pointers FindFlag returns stay
// valid. The order here is the order shown by --help.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--headless", nullptr, "run without a window at a fixed 60 frames a second",
         Switch(&Options::headless)},
        {"--drive", nullptr, "automation: JSON commands on stdin, JSON answers on stdout",
         Switch(&Options::drive)},
        {"--autoplay", nullptr,
         "play a fresh profile through every level with the autopilot (--level N: just that one)",
         Switch(&Options::autoplay)},
        {"--scene", "NAME", "the scene to start in (default SplashScreen)",
         [](Options& o, const std::string& value, std::string* why) {
             // Only the form of the name is checked; whether such a scene exists is not known
             // here.
             if (value.empty() || value.find('/') != std::string::npos) {
                 *why = "is not a scene name";
                 return false;
             }
             o.scene = value;
             return true;
         }},
        {"--level", "N", "the level to play, 1 to 32",
         [](Options& o, const std::string& value, std::string* why) {
             long n = 0;
             if (!ParseInt(value, &n) || n < 1 || n > kLevelCount) {
                 *why = fmt::format("is not a level number from 1 to {}", kLevelCount);
                 return false;
             }
             o.level = static_cast<int>(n);
             return true;
         }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, const std::string& value, std::string* why) {
             long n = 0;
             // The limit is 1e7 * 60 = 600,000,000 frames, which fits even a 32-bit long. Zero
             // frames is accepted.
             if (!ParseInt(value, &n) || n < 0 || n > static_cast<long>(kMaxSeconds * 60)) {
                 *why = "is not a number of frames";
                 return false;
             }
             o.frames = n;
             return true;
         }},
        {"--seconds", "S", "stop after S simulated seconds (headless default 30)",
         [](Options& o, const std::string& value, std::string* why) {
             double s = 0;
             // Seconds has already filled in why when it fails.
             if (!Seconds(value, &s, why)) return false;
             o.seconds = s;
             return true;
         }},
        {"--data-dir", "DIR",
         "where settings, the log and the cache live (default ~/.local/share/wrenfield)",
         Text(&Options::dataDir)},
        {"--content", "DIR", "the game data folder (scenes/, prefabs/, assets.json)",
         [](Options& o, const std::string& value, std::string* why) {
             std::error_code ec;
             // The error_code overload makes a path that can't be examined count as "not a folder"
             // instead of throwing.
             if (value.empty() || !std::filesystem::is_directory(value, ec)) {
                 *why = "is not a folder";
                 return false;
             }
             o.contentDir = value;
             return true;
         }},
        {"--clock", "ISO-DATE", "start the local clock at this time, e.g. 2027-01-01T09:00:00",
         [](Options& o, const std::string& value, std::string* why) {
             // The parsed time is used only as a check; the option keeps the text, so whoever sets
             // the clock parses it again.
             if (!Device::ParseIsoLocal(value)) {
                 *why = "is not a local date and time like 2027-01-01T09:00:00";
                 return false;
             }
             o.clock = value;
             return true;
         }},
        {"--offline", nullptr, "behave as if there were no internet connection",
         Switch(&Options::offline)},
        {"--ads", "fill|empty|close-early",
         "adverts load and play / never load / are closed before the end",
         [](Options& o, const std::string& value, std::string* why) {
             // Compares with the names from AdsModeName, so the spelling lives in one place. A new
             // mode must be added there, in this list and in the two texts of this entry.
             for (AdsMode m : {AdsMode::Fill, AdsMode::Empty, AdsMode::CloseEarly}) {
                 if (value == AdsModeName(m)) {
                     o.ads = m;
                     return true;
                 }
             }
             *why = "is not one of fill, empty, close-early";
             return false;
         }},
        {"--window", "WxH", "window size in pixels, e.g. 1280x720",
         [](Options& o, const std::string& value, std::string* why) {
             // Splits at the first "x": "1280x720" gives "1280" and "720". In "1280x720x2" the
             // second part is "720x2", which ParseInt refuses, as it does the empty part of
             // "1280x".
             const size_t x = value.find('x');
             long w = 0, h = 0;
             if (x == std::string::npos || !ParseInt(value.substr(0, x), &w) ||
                 !ParseInt(value.substr(x + 1), &h) || w < 1 || h < 1 || w > kMaxWindowSide ||
                 h > kMaxWindowSide) {
                 *why = "is not a window size like 1280x720";
                 return false;
             }
             o.window = WindowSize{static_cast<int>(w), static_cast<int>(h)};
             return true;
         }},
        {"--fullscreen", nullptr, "fill the screen", Switch(&Options::fullscreen)},
        {"--screenshot", "FILE",
         "save a PNG of the window (see --after) and quit; with --autoplay, play on",
         Text(&Options::screenshot)},
        {"--after", "SECONDS", "when --screenshot is taken, in simulated seconds",
         [](Options& o, const std::string& value, std::string* why) {
             double s = 0;
             if (!Seconds(value, &s, why)) return false;
             o.screenshotAfter = s;
             return true;
         }},
        {"--developer", nullptr, "turn on the developer keyboard shortcuts",
         Switch(&Options::developer)},
        {"--help", nullptr, "show this help", Switch(&Options::help)},
        {"--version", nullptr, "show the version", Switch(&Options::version)},
    };
    return flags;
}

// Names must match in full; abbreviations are not recognised.
const Flag* FindFlag(const std::string& name) {
    for (const Flag& f : Flags())
        if (name == f.name) return &f;
    return nullptr;
}

// ok keeps its default of false, and the options are fresh defaults, so nothing from the flags
// read before the error is passed on.
ParsedOptions Fail(std::string error) {
    ParsedOptions r;
    r.error = std::move(error);
    return r;
}

}  // namespace

const char* AdsModeName(AdsMode mode) {
    switch (mode) {
        case AdsMode::Fill:
            return "fill";
        case AdsMode::Empty:
            return "empty";
        case AdsMode::CloseEarly:
            return "close-early";
    }
    // Reached only by a value outside the enum, so that a valid string is returned even then.
    return "fill";
}

long Options::HeadlessFrameLimit() const {
    if (frames) return *frames;
    // An explicit frame count wins over seconds, and the default applies when neither is given: 30
    // * 60 = 1800 frames. Fractions round to the nearest frame, so 0.51 seconds is 30.6 and
    // becomes 31.
    return std::lround((seconds ? *seconds : kDefaultHeadlessSeconds) * 60);
}

// Works from left to right, so when a flag is repeated the later value replaces the earlier one.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    Options& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) return Fail(fmt::format("unexpected argument '{}'", arg));
        const size_t eq = arg.find('=');
        // Without an "=" eq is npos and substr takes the whole argument; "--level=3" gives
        // "--level".
        const std::string name = arg.substr(0, eq);
        const Flag* flag = FindFlag(name);
        if (!flag) return Fail(fmt::format("unknown option '{}'", name));

        std::string value;
        if (!flag->value) {
            if (eq != std::string::npos) return Fail(fmt::format("{} takes no value", name));
        } else if (eq != std::string::npos) {
            // Everything after the first "=" belongs to the value, so this form can carry a value
            // that itself contains "=" or starts with "--".
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            // A following "--flag" is a forgotten value, not a value; "-1" is a value.
            value = args[++i];
        } else {
            return Fail(fmt::format("{} needs a value ({})", name, flag->value));
        }
        std::string why;
        if (!flag->apply(o, value, &why)) return Fail(fmt::format("{} '{}' {}", name, value, why));
    }
    // Two limits would contradict each other. Checked here because either flag may come first.
    if (o.frames && o.seconds) return Fail("--frames and --seconds cannot be used together");
    if (o.screenshotAfter && !o.screenshot) return Fail("--after needs --screenshot FILE");
    result.ok = true;
    return result;
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseOptions(args);
}

std::string UsageText() {
    std::string out =
        "Usage: wrenfield [OPTION]...\n"
        "Plays Wrenfield in a window. Without a display (or with --headless) it plays without\n"
        "one.\n\n";
    for (const Flag& f : Flags()) {
        std::string left = f.name;
        if (f.value) left += fmt::format(" {}", f.value);
        // The flag and its placeholder are padded to 34 columns to line up the help texts; a
        // longer pair would push its own text to the right.
        out += fmt::format("  {:<34} {}\n", left, f.help);
    }
    out +=
        "\nExit status: 0 when the run ends normally, 1 when the game cannot run (a scene fails\n"
        "to load), 2 for a bad command line.\n";
    return out;
}

}  // namespace wf
