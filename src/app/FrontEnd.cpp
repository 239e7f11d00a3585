/*
 * Runs the windowed game turn by turn: Tick gathers SDL events into the engine's input, steps the
 * engine by a real or fixed time, then swaps the picture onto the screen. Drawing happens inside
 * engine_.Frame, through the render hook that Open installs, so screenshots are read there, after
 * the draw and before the swap. HandleEvent acts at once on input and focus, but leaves closing,
 * pausing and F12 as flags for Tick and RenderHook to pick up. Everything drawn needs the window's
 * OpenGL context, which fixes the order of both setup and teardown.
 */
#include "app/FrontEnd.h"

#include <algorithm>
#include <ctime>
#include <ostream>

#include <SDL.h>
#include <fmt/format.h>

#include "app/AdOverlay.h"
#include "app/AudioOut.h"
#include "app/DesktopServices.h"
#include "app/InputMapper.h"
#include "app/UiRenderer.h"
#include "app/WidgetDrag.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "platform/adnet/AdSimulation.h"

namespace wf {
namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
// A frame after a stall (a dragged window, a message box) counts as no more than this.
constexpr double kLongestFrame = 0.25;
// Roughly 33 wake-ups a second, enough to notice the window's return without keeping a core busy.
constexpr Uint32 kPausedPoll = 30;  // ms

}  // namespace

FrontEnd::FrontEnd(Engine& engine, const FrontEndConfig& config)
    : engine_(engine), config_(config) {}

std::unique_ptr<FrontEnd> FrontEnd::Open(Engine& engine, const FrontEndConfig& config,
                                         std::string* error) {
    // Owned from the start, so each early return below runs the destructor, which copes with
    // members that are still null.
    std::unique_ptr<FrontEnd> f(new FrontEnd(engine, config));
    // Changes the front end's own copy of the configuration; waiting for the display would slow a
    // run meant to go as fast as it can draw.
    if (config.fixedStep) f->config_.window.vsync = false;
    f->window_ = Window::Open(f->config_.window, error);
    if (!f->window_) return nullptr;
    // The renderers come after the window because their Init needs its OpenGL context to be
    // current.
    f->renderer_ = std::make_unique<Renderer>();
    f->ui_ = std::make_unique<UiRenderer>();
    if (!f->renderer_->Init(error) || !f->ui_->Init(error)) {
        *error = "cannot set up drawing: " + *error;
        return nullptr;
    }
    // Controllers are optional: a failure is only remembered, so that the destructor quits the
    // subsystem just when this call started it.
    f->controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    f->input_ = std::make_unique<InputMapper>(engine.input());
    f->drag_ = std::make_unique<WidgetDrag>();
    if (config.sound) {
        std::string why;
        f->audio_ = AudioOut::Open(&why);
        if (!f->audio_) Log::Info(fmt::format("No sound device ({}): playing silent", why));
    }
    f->services_ = std::make_unique<DesktopServices>(engine, f->window_->handle(),
                                                     f->window_->videoDriver() != "offscreen");
    engine.SetDeterministicLoads(config.fixedStep);
    // The raw pointer stays valid when the unique_ptr is handed to the caller, since the object
    // itself does not move; the destructor takes the hook away first.
    engine.SetRenderHook([raw = f.get()] { raw->RenderHook(); });
    return f;
}

// Teardown order matters: the hook goes before anything it draws with, the input mapper closes its
// pads before the controller subsystem quits, and the renderers go while the window's context
// still exists.
FrontEnd::~FrontEnd() {
    engine_.SetRenderHook(nullptr);
    services_.reset();
    audio_.reset();
    input_.reset();
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    ui_.reset();
    renderer_.reset();
    window_.reset();
}

int FrontEnd::Run(std::ostream& err) {
    while (Tick()) {
    }
    // Only the configured screenshot sets this message; a failed F12 picture leaves the exit code
    // at 0.
    if (!screenshotError_.empty()) {
        err << "wrenfield: " << screenshotError_ << "\n";
        return 1;
    }
    return 0;
}

bool FrontEnd::Tick() {
    const uint64_t start = SDL_GetPerformanceCounter();
    int w = 0, h = 0, dw = 0, dh = 0;
    window_->Size(&w, &h);
    window_->DrawableSize(&dw, &dh);
    // Set before the events are polled, because the mapper converts their pointer positions with
    // these sizes.
    input_->SetWindow(vec2(w, h), vec2(dw, dh));

    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    // Called once after the whole queue, so the axes reflect the final state of keys, sticks and
    // mouse for this turn.
    input_->EndEvents();
    if (closed_) return false;

    if (paused_) {
        // Nothing moves while minimised; look for the window's return now and then.
        SDL_Delay(kPausedPoll);
        // Zero means there is no earlier frame to measure from: the first frame after the pause
        // counts as 1/60 s, not as the time spent minimised.
        lastTick_ = 0;
        return true;
    }

    double dt = kFixedStep;
    // Real time since the last frame, kept within bounds: 20 ms counts as 20 ms, a stall of 2 s as
    // 0.25 s.
    if (!config_.fixedStep && lastTick_ != 0)
        dt = std::clamp(static_cast<double>(start - lastTick_) /
                            static_cast<double>(SDL_GetPerformanceFrequency()),
                        0.0, kLongestFrame);
    lastTick_ = start;
    if (beforeFrame_) beforeFrame_();
    engine_.Frame(static_cast<float>(dt));
    ++frames_;
    if (audio_) audio_->Follow();
    window_->Swap();

    // The reasons to stop are checked after the swap, so the last frame has been shown by the time
    // the loop ends.
    quitByGame_ = engine_.device().quitRequested();
    if (quitByGame_ || done_) return false;
    if (pilotDone_ && pilotDone_()) return false;
    if (config_.frameLimit >= 0 && frames_ >= config_.frameLimit) return false;
    // The small allowance absorbs rounding in the summed frame times, so a limit of 1 s is not
    // missed by a hair after 60 steps of 1/60 s.
    if (config_.secondsLimit >= 0 && engine_.time().unscaledTime + 1e-6 >= config_.secondsLimit)
        return false;

    // Without a display's vsync holding the swap back, keep to the display's rate.
    if (!config_.fixedStep) {
        const double target = 1.0 / window_->refreshRate();
        const double took = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                            static_cast<double>(SDL_GetPerformanceFrequency());
        // At 60 Hz a frame that took 5 ms has 11.67 ms left and sleeps 11. With under 2 ms to
        // spare it does not sleep, which also covers a swap already held back by vsync.
        if (took < target - 0.002) SDL_Delay(static_cast<Uint32>((target - took) * 1000));
    }
    return true;
}

void FrontEnd::HandleEvent(const SDL_Event& e) {
    // The mapper goes first, so input_->pointer() below is already the position this event
    // carries.
    input_->Handle(e);
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine_.device().NotifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys let go while the window was away would otherwise stay held.
                    input_->ReleaseAll();
                    drag_->Release();
                    pressed_.reset();
                    engine_.device().NotifyFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    paused_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    paused_ = false;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    closed_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // Key repeats are dropped; otherwise holding F11 would flip the window in and out of
            // full screen.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F12) f12_ = true;
            if (e.key.keysym.sym == SDLK_F11) {
                // Asks SDL for the window's state instead of tracking it here. The desktop
                // full-screen flag contains this bit, so the test catches both kinds.
                const bool full = SDL_GetWindowFlags(window_->handle()) & SDL_WINDOW_FULLSCREEN;
                SDL_SetWindowFullscreen(window_->handle(),
                                        full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                // A full-screen advert covers the game: its clicks are its own.
                if (auto* ads = engine_.GetSystem<adnet::AdSimulation>();
                    ads && AdOverlay::Click(*ads, input_->pointer()))
                    break;
                pressed_ = EventSystem::ButtonAt(engine_, input_->pointer());
                drag_->Press(engine_, input_->pointer());
            }
            break;
        case SDL_MOUSEMOTION:
            if (drag_->dragging()) drag_->Move(input_->pointer());
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                // Takes the drag to the point of release before ending it, in case no motion event
                // reported that point.
                if (drag_->dragging()) drag_->Move(input_->pointer());
                drag_->Release();
                pressed_.reset();
            }
            break;
        default:
            break;
    }
}

void FrontEnd::Draw(int width, int height) {
    UiPointer pointer;
    if (input_->pointerInside()) {
        pointer.hovered = EventSystem::ButtonAt(engine_, input_->pointer());
        // A button looks pressed only while the pointer is held over the one it went down on:
        // sliding off drops the look, sliding back restores it.
        if (input_->pointerHeld() && pressed_ == pointer.hovered) pointer.pressed = pointer.hovered;
    }
    // The scene is drawn first and the advert overlay last, so an advert lies on top of the game's
    // own canvases.
    renderer_->DrawScene(engine_, width, height);
    ui_->DrawMinimaps(engine_, width, height);
    ui_->DrawCanvases(engine_, width, height, pointer);
    if (const auto* ads = engine_.GetSystem<adnet::AdSimulation>())
        ui_->DrawOverlay(AdOverlay::Layout(*ads), width, height);
}

void FrontEnd::RenderHook() {
    int w = 0, h = 0;
    window_->DrawableSize(&w, &h);
    Draw(w, h);
    if (config_.screenshot && !done_ &&
        engine_.time().unscaledTime + 1e-6 >= config_.screenshotAfter) {
        std::string error;
        if (!SaveScreenshot(*config_.screenshot, &error)) screenshotError_ = error;
        // Either branch makes this a single attempt, even if saving failed: done_ stops the loop
        // in Tick, and clearing the path lets play go on without another shot.
        if (config_.screenshotEnds) {
            done_ = true;
        } else {
            config_.screenshot.reset();
        }
    }
    if (f12_) {
        f12_ = false;
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const std::string& folder =
            config_.screenshotFolder.empty() ? "." : config_.screenshotFolder;
        std::string error;
        // The message is not needed here, since SaveScreenshot has already logged it.
        SaveScreenshot(ScreenshotPath(folder, local), &error);
    }
}

// Reads whatever the framebuffer holds, so it must run after Draw and before the swap.
bool FrontEnd::SaveScreenshot(const std::string& path, std::string* error) {
    int w = 0, h = 0;
    window_->DrawableSize(&w, &h);
    if (!WritePng(path, ReadFramebuffer(w, h), error)) {
        Log::Error(*error);
        return false;
    }
    Log::Info(fmt::format("Saved a screenshot: {}", path));
    return true;
}

Pixels FrontEnd::Capture() {
    int w = 0, h = 0;
    window_->DrawableSize(&w, &h);
    // Draws afresh because the back buffer's contents cannot be relied on after a swap; neither
    // the simulation nor the frame count advances.
    Draw(w, h);
    return ReadFramebuffer(w, h);
}

}  // namespace wf
