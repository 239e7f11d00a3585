/*
 * Starts other programs in the background and ties the engine's device requests to the desktop.
 * The constructor installs three handlers on the device: links go through SpawnDetached, shares to
 * an SDL message box or the log, and sleep time-outs to SDL's screensaver switch. The handlers
 * stay installed until the destructor replaces them with empty ones, so the engine must outlive
 * this object, and the window must last as long as the handlers.
 */
#include "app/DesktopServices.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"

extern char** environ;

namespace wf {

bool SpawnDetached(const std::vector<std::string>& argv, std::string* error) {
    if (argv.empty()) {
        *error = "nothing to start";
        return false;
    }
    std::vector<char*> args;
    // The pointers borrow the strings' storage, which stays put for the call; the null added after
    // them marks the end of the vector.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The spawn call returns its error number, so the message is built from status and not from
    // errno.
    const int status = posix_spawnp(&pid, args[0], &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (status != 0) {
        *error = fmt::format("cannot start {}: {}", argv[0], std::strerror(status));
        return false;
    }
    // waitpid blocks until the child ends, hence a thread of its own; without the wait the child
    // would remain a zombie.
    std::thread([pid] {
        int ignored = 0;
        waitpid(pid, &ignored, 0);
    }).detach();
    return true;
}

DesktopServices::DesktopServices(Engine& engine, SDL_Window* window, bool seen) : engine_(engine) {
    Device& device = engine.device();
    device.OnOpenURL([seen](const std::string& url) {
        if (!seen) {
            Log::Info(fmt::format("Not opened without a display: {}", url));
            return;
        }
        std::string error;
        if (!SpawnDetached({"xdg-open", url}, &error))
            Log::Warning(fmt::format("Cannot open {}: {}", url, error));
    });
    device.OnShare([window, seen](const ShareIntent& intent) {
        const std::string title = intent.chooserTitle.empty() ? "Share" : intent.chooserTitle;
        const std::string text = intent.text();
        if (!seen || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(),
                                              text.c_str(), window) != 0)
            Log::Info(fmt::format("{}: {}", title, text));
    });
    device.OnSleepTimeout([](int timeout) {
        if (timeout == Device::kNeverSleep) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    });
}

DesktopServices::~DesktopServices() {
    Device& device = engine_.device();
    device.OnOpenURL({});
    device.OnShare({});
    device.OnSleepTimeout({});
}

}  // namespace wf
