// What the level drive tests share: a profile that has reached level N, the game started in
// the level scene, and small readers of its state through the automation interface.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "progress/StoredKeys.h"
#include "support/DriveHarness.h"

namespace wf::test {

class LevelDriveTest : public DrivenGameTest {
protected:
    void StartLevel(int level) {
        engine.settings().SetInt(Keys::Introduction, 1);
        engine.settings().SetInt(Keys::Level, level);
        engine.settings().SetInt(Keys::SavedLevel, level);
        ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
    }
    void Click(const std::string& op) { Send({{"cmd", "click"}, {"op", op}}); }
    void ClickPath(const std::string& path) { Send({{"cmd", "click"}, {"path", path}}); }
    bool Active(const std::string& path) {
        return Send({{"cmd", "active"}, {"path", path}})["active"].get<bool>();
    }
    json Get(const std::string& path, const std::string& component, const std::string& field) {
        return Send(
            {{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }
    int Coins() { return Send({{"cmd", "get"}, {"static", "ScoreManager.TotalCoins"}})["value"]; }
    bool Interactable(const std::string& path) {
        const json answer = Send({{"cmd", "buttons"}});
        for (const json& b : answer["buttons"])
            if (b["path"] == path) return b["interactable"];
        return false;
    }
    // Confirms the typed instructions once their OK is up.
    void ConfirmInstructions() {
        for (int i = 0; i < 40 && !Active("PopupCanvas/Instruction/OkButton"); ++i) Wait(0.5);
        ASSERT_TRUE(Active("PopupCanvas/Instruction/OkButton"));
        Click("GameManager.StartOk");
        Wait(0.1);
    }
    bool Won() { return Active("PopupCanvas/Win"); }
    bool Lost() { return Active("PopupCanvas/Loose"); }
    // Waits until the win popup is up, at most `seconds`.
    bool WaitForWin(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 4) && !Won(); ++i) Wait(0.25);
        return Won();
    }
};

}  // namespace wf::test
