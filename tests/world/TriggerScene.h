// Pieces of the small scenes the world tests build: a floor, a level controller with the
// objects the world pieces reach through it, and walkers that tests teleport into volumes.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "support/Harness.h"

namespace wf::test {

// The level controller's joystick, controls, enter-car button, main camera and one girl.
inline std::string ControllerObjects(const std::string& girlTag = "Player") {
    return R"(
  { "name": "Floor", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "size": [100, 1, 100] } ] },
  { "name": "GM", "id": "gm",
    "components": [ { "type": "GameManager", "Player": ["@girl"], "Joystick": "@joystick",
                      "Controls": "@controls", "CarInButton": "@carin",
                      "MainCamera": "@maincam", "CharacterGUI": ["@jump"],
                      "PlayModeGUI": ["@pause"], "EyeCutScene": "@eyecut",
                      "f_Image": "@fade:Image" },
                    { "type": "AudioSource", "playOnAwake": false } ] },
  { "name": "Joystick", "id": "joystick" },
  { "name": "Controls", "id": "controls" },
  { "name": "CarIn", "id": "carin", "active": false },
  { "name": "MainCam", "id": "maincam" },
  { "name": "Jump", "id": "jump" },
  { "name": "Pause", "id": "pause" },
  { "name": "EyeCut", "id": "eyecut", "active": false },
  { "name": "Fade", "id": "fade", "active": false,
    "components": [ { "type": "Image" }, { "type": "CanvasGroup", "alpha": 0 } ] },
  { "name": "Girl", "id": "girl", "tag": ")" +
           girlTag + R"(", "position": [0, 0, -20],
    "components": [ { "type": "CharacterController", "center": [0, 0.75, 0], "radius": 0.3,
                      "height": 1.5 },
                    { "type": "Animator", "controller": "Girl" } ] })";
}

// A character walking by its route, for seats and triggers that stop or hide it.
inline std::string Walker(const std::string& name, const std::string& tag, float x,
                          const std::string& id = "") {
    const std::string idField = id.empty() ? "" : R"("id": ")" + id + R"(", )";
    return R"(
  { "name": ")" +
           name + R"(", )" + idField + R"("tag": ")" + tag + R"(", "position": [)" +
           std::to_string(x) +
           R"(, 0, -20],
    "components": [ { "type": "CapsuleCollider", "radius": 0.3, "height": 1.6, "center": [0, 0.8, 0] },
                    { "type": "Animator", "controller": "Family" },
                    { "type": "NavMeshAgent", "speed": 1.4 },
                    { "type": "NavMeshTest" } ] })";
}

class TriggerTest : public EngineTest {
protected:
    // Puts an object down at a spot (into a volume, or far away out of it) and runs the two
    // frames that hold at least one physics step, so the volume has seen it.
    void Put(const std::string& path, vec3 at) {
        Obj(path)->transform().SetPosition(at);
        Step(2);
    }
    // The controller pays the reward the moment a level is won; these scenes have no wallet.
    bool Won() const {
        for (const LogLine& line : log.lines())
            if (line.text.find("coins of level") != std::string::npos) return true;
        return false;
    }
};

}  // namespace wf::test
