// The automation interface (`wrenfield --drive`): one JSON command per input line, exactly one
// JSON answer per output line, nothing else on the output. README.md documents the commands;
// the command table in Drive.cpp is the one place they are defined.
//
// The session steps the engine itself (frames of 1/60 s) and owns a log capture from its
// creation, so "log" sees everything written since the session began.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace wf {

class Engine;

class Drive {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit Drive(Engine& engine);
    ~Drive();
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;

    // The answer to one command line, without a newline; empty for a blank line, which is
    // skipped. After "quit", or once the game itself quits, finished() is true.
    std::string Answer(std::string_view line);
    // Answers lines from `in` until "quit", the game quitting, or the end of the input.
    void Run(std::istream& in, std::ostream& out);
    bool finished() const;

private:
    class Session;
    std::unique_ptr<Session> session_;
};

}  // namespace wf
