// Shared by the window tests: a real front end in SDL's offscreen driver (llvmpipe, no display
// needed), and synthetic SDL events sent through its loop.
#pragma once

#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/FrontEnd.h"
#include "support/Harness.h"

namespace wf::test {

// Sets an environment variable for a scope and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) previous_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (previous_) {
            setenv(name_.c_str(), previous_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

class WindowTest : public EngineTest {
protected:
    static constexpr int kWidth = 320, kHeight = 180;

    // Opens the window; false (the test skipped) where no GL context can be made. Use as
    // `if (!Open()) return;`.
    bool Open(FrontEndConfig config = {}) {
        config.window.width = kWidth;
        config.window.height = kHeight;
        config.fixedStep = true;
        std::string error;
        front = FrontEnd::Open(engine, config, &error);
        if (!front) Skip(error);
        return front != nullptr;
    }
    void Skip(const std::string& why) { GTEST_SKIP() << "no OpenGL window here: " << why; }
    void TearDown() override { front.reset(); }

    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    void PushWindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(front->Tick());
    }

    // Tests draw on the offscreen driver whatever display the machine has.
    ScopedEnv video_{"SDL_VIDEODRIVER", "offscreen"};
    ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<FrontEnd> front;
};

}  // namespace wf::test
