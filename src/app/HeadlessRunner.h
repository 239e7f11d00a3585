// Plays the game without a window: loads the start scene, then steps frames of 1/60 s until the
// game quits or the frame limit is reached. Each scene that goes live is announced on `out`.
#pragma once

#include <iosfwd>
#include <string>

namespace wf {

class Engine;

class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    HeadlessRunner(Engine& engine, std::ostream& out, std::ostream& err)
        : engine_(engine), out_(out), err_(err) {}

    // 0 when the run ended (quit or limit), 1 when the start scene could not be loaded (the
    // loader's message goes to `err`).
    int Run(const std::string& startScene, long maxFrames);

    long framesRun() const { return framesRun_; }
    bool quitByGame() const { return quitByGame_; }

private:
    Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    long framesRun_ = 0;
    bool quitByGame_ = false;
};

}  // namespace wf
