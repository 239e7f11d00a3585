// Fuzzes the automation interface's command parser with whole input lines against a small live
// scene. Every line must get exactly one JSON answer; only long runs are cut short, since a
// request for hours of frames is valid and merely slow.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Drive.h"
#include "app/GameSetup.h"
#include "engine/Engine.h"
#include "engine/SceneLibrary.h"

namespace {

constexpr const char* kScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Button", "components": [ { "type": "RectTransform" }, { "type": "Image" },
                                        { "type": "Button" } ] } ] },
  { "name": "Wallet", "components": [ { "type": "ScoreManager" } ] } ] })";

bool TooLong(const std::string& line) {
    const auto command = nlohmann::json::parse(line, nullptr, false);
    if (!command.is_object()) return false;
    for (const char* key : {"frames", "seconds"}) {
        const auto it = command.find(key);
        if (it != command.end() && it->is_number() && it->get<double>() > 30) return true;
    }
    return false;
}

struct Session {
    Session() {
        engine.scenes().AddScene("Fuzz", kScene);
        engine.LoadSceneNow("Fuzz");
    }
    wf::Engine engine;
    wf::Drive drive{engine};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        wf::RegisterAllTypes();
        return true;
    }();
    (void)registered;
    static std::unique_ptr<Session> session;
    // "quit" ends a session; the next input gets a fresh one.
    if (!session || session->drive.finished()) {
        session.reset();
        session = std::make_unique<Session>();
    }
    const std::string line(reinterpret_cast<const char*>(data), size);
    if (line.find('\n') != std::string::npos || TooLong(line)) return 0;
    const std::string answer = session->drive.Answer(line);
    if (answer.empty()) return 0;  // a blank line
    const auto parsed = nlohmann::json::parse(answer, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("ok")) __builtin_trap();
    return 0;
}
