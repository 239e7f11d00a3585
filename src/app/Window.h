// The game's window and its OpenGL 3.3 core context (SDL2). Only one is open at a time.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace wf {

struct WindowConfig {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool antialias = true;  // 4x multisampling where there is a GPU and the driver has it
    // An SDL video driver to ask for ("offscreen" renders with no display), or empty for SDL's
    // own choice (SDL_VIDEODRIVER still wins when it is set).
    std::string driver;
    std::string title = "Wrenfield";
};

class Window {
public:
    // Null with *error when SDL has no video driver here or no GL 3.3 core context can be made.
    static std::unique_ptr<Window> Open(const WindowConfig& config, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    // Window coordinates (mouse events) and the pixels GL draws; they differ on high-DPI screens.
    void Size(int* width, int* height) const;
    void DrawableSize(int* width, int* height) const;
    void Swap();
    // The display's refresh rate, or 60 when it is not known.
    int refreshRate() const;
    bool vsync() const { return vsync_; }
    const std::string& videoDriver() const { return driver_; }
    std::string glRenderer() const;

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool vsync_ = false;
    std::string driver_;
};

}  // namespace wf
