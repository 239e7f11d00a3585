// The game in a window: SDL events into the engine's input, one engine frame per displayed
// frame with the real frame time, the 3D view and the canvases drawn from the engine's render
// hook, sound, the desktop's device services, and screenshots (F12, or --screenshot FILE
// --after SECONDS). The simulation pauses while the window is minimised.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/Renderer.h"
#include "app/Screenshot.h"
#include "app/Window.h"
#include "engine/Object.h"

union SDL_Event;

namespace wf {

class AudioOut;
class Button;
class DesktopServices;
class Engine;
class InputMapper;
class UiRenderer;
class WidgetDrag;

struct FrontEndConfig {
    WindowConfig window;
    std::optional<std::string> screenshot;  // taken once `screenshotAfter` game seconds ran
    double screenshotAfter = 0;
    bool screenshotEnds = true;    // false: play on after it (the autopilot ends the run)
    std::string screenshotFolder;  // where F12 saves
    long frameLimit = -1;          // frames to run; negative: no limit
    double secondsLimit = -1;      // game seconds to run; negative: no limit
    // Frames of exactly 1/60 s as fast as they can be drawn, with deterministic scene loads:
    // a screenshot after N seconds then shows the same picture on every machine.
    bool fixedStep = false;
    bool sound = true;
};

class FrontEnd {
public:
    // Null with *error when no window with an OpenGL 3.3 core context can be opened. The start
    // scene is the caller's to load.
    static std::unique_ptr<FrontEnd> Open(Engine& engine, const FrontEndConfig& config,
                                          std::string* error);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Plays until the window is closed, the game quits, the frame limit is reached or the
    // screenshot is saved. 0, or 1 when the screenshot could not be written (said on `err`).
    int Run(std::ostream& err);
    // One turn of the loop: the pending events, then (unless minimised) one engine frame, drawn
    // and shown. False once the loop should end.
    bool Tick();
    // Draws the engine as it stands and reads the picture back, without showing it.
    Pixels Capture();

    // Runs before each engine frame (the autopilot sets its input there); the loop ends once
    // `done` says so.
    void SetPilot(std::function<void()> beforeFrame, std::function<bool()> done) {
        beforeFrame_ = std::move(beforeFrame);
        pilotDone_ = std::move(done);
    }
    Window& window() { return *window_; }
    long framesRun() const { return frames_; }
    bool quitByGame() const { return quitByGame_; }
    bool closedByPlayer() const { return closed_; }
    bool paused() const { return paused_; }
    bool hasSound() const { return audio_ != nullptr; }
    const Renderer::Stats& renderStats() const { return renderer_->stats(); }
    const std::string& screenshotError() const { return screenshotError_; }

private:
    FrontEnd(Engine& engine, const FrontEndConfig& config);
    void HandleEvent(const SDL_Event& event);
    void Draw(int width, int height);
    void RenderHook();
    bool SaveScreenshot(const std::string& path, std::string* error);

    Engine& engine_;
    FrontEndConfig config_;
    std::function<void()> beforeFrame_;
    std::function<bool()> pilotDone_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<InputMapper> input_;
    std::unique_ptr<WidgetDrag> drag_;
    std::unique_ptr<AudioOut> audio_;
    std::unique_ptr<DesktopServices> services_;
    Ref<Button> pressed_;  // the button the pointer went down on
    bool controllers_ = false;

    long frames_ = 0;
    bool closed_ = false, quitByGame_ = false, paused_ = false, done_ = false;
    bool screenshotDue_ = false, f12_ = false;
    std::string screenshotError_;
    uint64_t lastTick_ = 0;
};

}  // namespace wf
