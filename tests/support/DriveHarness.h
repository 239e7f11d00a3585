// An engine test that talks to the game through the automation interface, as external tools do.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/Drive.h"
#include "app/StickPilot.h"
#include "engine/GameObject.h"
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

    // Walks `walker` to `target` with the stick alone, along the navigation mesh, stepping one
    // frame at a time; the axes are let go at the end. False if she is not there within
    // `timeout` simulated seconds.
    bool WalkTo(const std::string& walker, vec3 target, double timeout = 60, float radius = 0.5f) {
        GameObject* who = engine.FindByPath(walker);
        if (!who) {
            ADD_FAILURE() << "no object " << walker;
            return false;
        }
        StickPilot pilot(target, radius);
        bool arrived = false;
        for (int frame = 0; frame < static_cast<int>(timeout * 60) && !arrived; ++frame) {
            const StickPilot::Steer steer = pilot.Next(engine, *who);
            arrived = steer.arrived;
            Axis("Horizontal", steer.horizontal);
            Axis("Vertical", steer.vertical);
            if (!arrived) Send({{"cmd", "step"}, {"frames", 1}});
        }
        Axis("Horizontal", 0);
        Axis("Vertical", 0);
        return arrived;
    }

    Drive drive{engine};
};

}  // namespace wf::test
