#include "app/HeadlessRunner.h"

#include <memory>
#include <ostream>

#include <fmt/format.h>

#include "engine/Device.h"
#include "engine/Engine.h"

namespace wf {

int HeadlessRunner::Run(const std::string& startScene, long maxFrames) {
    // The engine keeps its scene listeners for good; this one goes quiet once the run is over,
    // so a later load cannot write to a stream that may be gone.
    auto listening = std::make_shared<bool>(true);
    std::ostream* out = &out_;
    engine_.OnSceneLoaded([listening, out](const std::string& name) {
        if (*listening) *out << "scene: " << name << std::endl;
    });

    if (!engine_.LoadSceneNow(startScene)) {
        *listening = false;
        err_ << "wrenfield: " << engine_.lastLoadError() << "\n";
        return 1;
    }
    framesRun_ = 0;
    while (framesRun_ < maxFrames && !engine_.device().quitRequested()) {
        engine_.Frame(kFrameSeconds);
        ++framesRun_;
    }
    quitByGame_ = engine_.device().quitRequested();
    *listening = false;
    out_ << fmt::format("stopped: {} after {} frames ({:.2f} simulated seconds)\n",
                        quitByGame_ ? "the game quit" : "frame limit", framesRun_,
                        framesRun_ * static_cast<double>(kFrameSeconds));
    out_.flush();
    return 0;
}

}  // namespace wf
