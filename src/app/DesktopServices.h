// The device services on a Linux desktop: URLs open in the desktop's browser (xdg-open), a share
// shows its text in a message box, and the screen's sleep time-out maps to the screensaver.
#pragma once

#include <string>
#include <vector>

struct SDL_Window;

namespace wf {

class Engine;

// Starts a program with these arguments, found on PATH, as an argument vector (never through a
// shell, so nothing in an argument is interpreted). Its stdin and stdout are /dev/null, keeping
// the game's own output clean; it is reaped when it ends. False with *error if it cannot start.
bool SpawnDetached(const std::vector<std::string>& argv, std::string* error);

class DesktopServices {
public:
    // `seen` is false for a window no one looks at (the offscreen driver): links and shares are
    // then only logged, as a browser or a message box there would open for nobody, or block.
    DesktopServices(Engine& engine, SDL_Window* window, bool seen);
    ~DesktopServices();  // the engine's device goes back to only recording
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

private:
    Engine& engine_;
};

}  // namespace wf
