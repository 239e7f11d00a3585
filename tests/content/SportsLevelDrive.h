// Drives one of the sports levels from its start through the automation interface: stored
// progress first, then only inputs (clicks, sticks, waits) and reads.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/SettingsStore.h"
#include "progress/StoredKeys.h"
#include "support/DriveHarness.h"

namespace wf::test {

class SportsLevelDrive : public DrivenGameTest {
protected:
    // A profile that has reached `level`, with the story seen, opening the level scene.
    void OpenLevel(int level) {
        engine.settings().SetInt(Keys::Introduction, 1);
        engine.settings().SetInt(Keys::Level, level);
        engine.settings().SetInt(Keys::SavedLevel, level);
        Send({{"cmd", "load"}, {"scene", "MainScene"}});
        Send({{"cmd", "step"}, {"frames", 1}});
    }
    void Click(const std::string& op) { Send({{"cmd", "click"}, {"op", op}}); }
    void StepFrames(int n) { Send({{"cmd", "step"}, {"frames", n}}); }
    bool Pressable(const std::string& op) {
        const json answer = Send({{"cmd", "buttons"}});
        for (const json& b : answer["buttons"]) {
            if (!b.value("interactable", false)) continue;
            for (const json& o : b["ops"])
                if (o == op) return true;
        }
        return false;
    }
    // Steps until a button bound to `op` can be pressed; false after `seconds`.
    bool WaitForButton(const std::string& op, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); frame += 3) {
            if (Pressable(op)) return true;
            StepFrames(3);
        }
        return Pressable(op);
    }
    bool Active(const std::string& path) {
        return Send({{"cmd", "active"}, {"path", path}})["active"];
    }
    json Get(const std::string& path, const std::string& component, const std::string& field) {
        return Send(
            {{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }
    // The opener plays, the instructions are typed, OK hands the level over.
    void ConfirmInstructions() {
        ASSERT_TRUE(WaitForButton("GameManager.StartOk", 30)) << "no instructions";
        Click("GameManager.StartOk");
    }
    // Holds the stick forward until `path` comes on (at most `seconds`), then lets go.
    bool WalkUntilActive(const std::string& path, double seconds) {
        Axis("Vertical", 1);
        bool reached = false;
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !reached; ++frame) {
            StepFrames(1);
            reached = Active(path);
        }
        Axis("Vertical", 0);
        return reached;
    }
    bool Won() { return Active("PopupCanvas/Win"); }
};

}  // namespace wf::test
