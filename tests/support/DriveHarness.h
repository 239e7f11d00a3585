// An engine test that talks to the game through the automation interface, as external tools do.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/Drive.h"
#include "support/Harness.h"

namespace wf::test {

class DrivenGameTest : public EngineTest {
protected:
    using json = nlohmann::json;

    // Sends one command and expects it to be accepted.
    json Send(const json& command) {
        json answer = json::parse(drive.Answer(command.dump()));
        EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    void Wait(double seconds) { Send({{"cmd", "run"}, {"seconds", seconds}}); }
    void Axis(const char* name, float value) {
        Send({{"cmd", "axis"}, {"name", name}, {"value", value}});
    }

    Drive drive{engine};
};

}  // namespace wf::test
