// The drifting camera shots of a level's opening, on the level controller's object. A shot
// switches its camera on in place of the player's camera, keeps it looking at a target and lets
// it drift along its own axes with speeds that fall linearly to 0 over the shot's time (and on
// below 0, drifting back, if the shot is never ended). A starting shot ends by itself: a black
// fade, the player's camera back, then the level's instructions, or in the first shot of level 0
// the popup canvas (the control-scheme chooser). The level controller's CutSceneManagement
// enables the component; its one-time start step plays the first shot.
//
// Scene data: CamNo [ { "Cam": [ CameraClass... ] } ...] by level number. CameraClass: Camera,
// Target, Status, StartingScene, SceneTime, the six drift flags with their starting speeds
// (right/rightSpeed, left/leftSpeed, up/upSpeed, down/downSpeed, Forward/forwardSpeed,
// Back/backSpeed) and LookTarget (carried: the camera always looks at Target).
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class GameManager;

class CutSceneManager : public wf::Behaviour {
public:
    struct CameraNumber {
        struct CameraClass {
            wf::Ref<wf::GameObject> Camera;
            wf::Ref<wf::GameObject> Target;  // its transform is looked at
            std::string Status = "Off";
            bool StartingScene = false;
            float SceneTime = 0;
            bool right = false;
            float rightSpeed = 0;
            bool left = false;
            float leftSpeed = 0;
            bool up = false;
            float upSpeed = 0;
            bool down = false;
            float downSpeed = 0;
            bool Forward = false;
            float forwardSpeed = 0;
            bool Back = false;
            float backSpeed = 0;
            bool LookTarget = false;

            static void Reflect(wf::RecordBuilder<CameraClass>& r);
        };

        std::vector<CameraClass> Cam;

        static void Reflect(wf::RecordBuilder<CameraNumber>& r);
    };
    using CameraClass = CameraNumber::CameraClass;

    // Scaled seconds between the closing fade and the switch back, while the screen is black.
    static constexpr float kFadeSwitch = 1;

    std::vector<CameraNumber> CamNo;
    wf::Ref<GameManager> GM;
    int SceneNumber = 0;
    wf::Ref<wf::GameObject> TempCam;
    // The shot's starting speeds: each speed falls by its own start value per SceneTime.
    float downSpeed = 0;
    float upSpeed = 0;
    float BackSpeed = 0;
    float ForwardSpeed = 0;
    float RightSpeed = 0;
    float LeftSpeed = 0;

    void Start() override;
    void Update() override;

    void SceneOn();
    void StartingCutScene();
    void StartingSceneFader();

    // Shot SceneNumber of the level being played, or null when the table has none.
    CameraClass* CurrentShot();

    static void Reflect(wf::TypeBuilder<CutSceneManager>& t);

private:
    std::vector<CameraClass>* LevelShots();
};
