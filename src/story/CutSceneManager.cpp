/*
 * Plays a level's camera shot in place of the player's camera, then gives the screen back behind a
 * fade. Start notes the shot's speeds and calls SceneOn, which hides the player's camera and, for
 * a starting scene, schedules StartingCutScene; that starts the fade and schedules
 * StartingSceneFader, which swaps the cameras back, opens the next screen and disables the
 * component. Update drifts the shot camera meanwhile. SceneNumber and TempCam carry the state from
 * step to step.
 */
#include "story/CutSceneManager.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "levels/GameManager.h"

void CutSceneManager::CameraNumber::CameraClass::Reflect(wf::RecordBuilder<CameraClass>& r) {
    r.field("Camera", &CameraClass::Camera)
        .field("Target", &CameraClass::Target)
        .field("Status", &CameraClass::Status)
        .field("StartingScene", &CameraClass::StartingScene)
        .field("SceneTime", &CameraClass::SceneTime)
        .field("right", &CameraClass::right)
        .field("rightSpeed", &CameraClass::rightSpeed)
        .field("left", &CameraClass::left)
        .field("leftSpeed", &CameraClass::leftSpeed)
        .field("up", &CameraClass::up)
        .field("upSpeed", &CameraClass::upSpeed)
        .field("down", &CameraClass::down)
        .field("downSpeed", &CameraClass::downSpeed)
        .field("Forward", &CameraClass::Forward)
        .field("forwardSpeed", &CameraClass::forwardSpeed)
        .field("Back", &CameraClass::Back)
        .field("backSpeed", &CameraClass::backSpeed)
        .field("LookTarget", &CameraClass::LookTarget);
}

void CutSceneManager::CameraNumber::Reflect(wf::RecordBuilder<CameraNumber>& r) {
    r.field("Cam", &CameraNumber::Cam);
}

void CutSceneManager::Reflect(wf::TypeBuilder<CutSceneManager>& t) {
    t.field("CamNo", &CutSceneManager::CamNo)
        .field("GM", &CutSceneManager::GM)
        .field("SceneNumber", &CutSceneManager::SceneNumber)
        .field("TempCam", &CutSceneManager::TempCam)
        .field("downSpeed", &CutSceneManager::downSpeed)
        .field("upSpeed", &CutSceneManager::upSpeed)
        .field("BackSpeed", &CutSceneManager::BackSpeed)
        .field("ForwardSpeed", &CutSceneManager::ForwardSpeed)
        .field("RightSpeed", &CutSceneManager::RightSpeed)
        .field("LeftSpeed", &CutSceneManager::LeftSpeed);
    // StartingCutScene and StartingSceneFader are also passed to Invoke as strings, so a rename
    // has to cover those too.
    t.op("SceneOn", &CutSceneManager::SceneOn)
        .op("StartingCutScene", &CutSceneManager::StartingCutScene)
        .op("StartingSceneFader", &CutSceneManager::StartingSceneFader);
}

std::vector<CutSceneManager::CameraClass>* CutSceneManager::LevelShots() {
    if (!GM) return nullptr;
    const int level = GM->LevelID;
    if (level < 0 || level >= static_cast<int>(CamNo.size())) return nullptr;
    return &CamNo[static_cast<size_t>(level)].Cam;
}

CutSceneManager::CameraClass* CutSceneManager::CurrentShot() {
    std::vector<CameraClass>* shots = LevelShots();
    if (!shots || SceneNumber < 0 || SceneNumber >= static_cast<int>(shots->size())) return nullptr;
    return &(*shots)[static_cast<size_t>(SceneNumber)];
}

void CutSceneManager::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    CameraClass* shot = CurrentShot();
    if (!shot) {
        wf::Log::Warning(fmt::format("CutSceneManager: no shot {} for level {}", SceneNumber,
                                     GM ? GM->LevelID : -1));
        return;
    }
    // Copies of the starting speeds, needed because Update runs down the ones in the shot itself
    // while the rate of loss is worked out from the originals.
    RightSpeed = shot->rightSpeed;
    LeftSpeed = shot->leftSpeed;
    upSpeed = shot->upSpeed;
    downSpeed = shot->downSpeed;
    ForwardSpeed = shot->forwardSpeed;
    BackSpeed = shot->backSpeed;
    SceneOn();
}

void CutSceneManager::SceneOn() {
    SceneNumber = 0;
    if (CameraClass* shot = CurrentShot()) {
        if (shot->Camera) shot->Camera->SetActive(true);
        shot->Status = "On";
        // A shot without StartingScene schedules nothing and stays on until one of the closing
        // steps is called from elsewhere.
        if (shot->StartingScene) Invoke("StartingCutScene", shot->SceneTime);
    }
    if (!GM) return;
    // The shot takes the screen from whichever player camera is on.
    if (GM->MainCamera && GM->MainCamera->activeSelf()) {
        // Remembers which camera was on, so that StartingSceneFader can switch the same one back.
        // The main camera is tried first; with neither on, a TempCam set beforehand is used.
        TempCam = GM->MainCamera;
        TempCam->SetActive(false);
    } else if (GM->CarCamera && GM->CarCamera->activeSelf()) {
        TempCam = GM->CarCamera;
        TempCam->SetActive(false);
    } else if (TempCam) {
        TempCam->SetActive(false);
    }
}

void CutSceneManager::Update() {
    CameraClass* shot = CurrentShot();
    if (!shot || !shot->Camera) return;
    wf::Transform& camera = shot->Camera->transform();
    if (shot->Target) camera.LookAt(shot->Target->transform().position());
    const float dt = wf::Time::deltaTime();
    // A shot of no length keeps its speeds rather than dividing by nothing.
    const float perSecond = shot->SceneTime > 0 ? 1.0f / shot->SceneTime : 0.0f;
    // Takes start / SceneTime off the speed every second, so it reaches about zero as the shot
    // ends: from 4 over 2 seconds, a frame of 0.5 leaves 3. `before` chooses which speed moves the
    // camera in that frame, the old one (4 * 0.5 = 2) or the new one (3 * 0.5 = 1.5). The speed is
    // a reference, so the loss is kept in the shot's record.
    auto drift = [&](bool on, float& speed, float start, const wf::vec3& axis, bool before) {
        if (!on) return;
        const float old = speed;
        speed -= dt * start * perSecond;
        camera.SetPosition(camera.position() + axis * ((before ? old : speed) * dt));
    };
    // Directions that are switched on add up, and opposite ones work against each other. Moving
    // does not turn the camera, so all six use the axes left by LookAt.
    drift(shot->down, shot->downSpeed, downSpeed, -camera.up(), false);
    drift(shot->up, shot->upSpeed, upSpeed, camera.up(), false);
    drift(shot->right, shot->rightSpeed, RightSpeed, camera.right(), true);
    drift(shot->left, shot->leftSpeed, LeftSpeed, -camera.right(), false);
    drift(shot->Back, shot->backSpeed, BackSpeed, -camera.forward(), true);
    drift(shot->Forward, shot->forwardSpeed, ForwardSpeed, camera.forward(), false);
}

void CutSceneManager::StartingCutScene() {
    if (GM) GM->ImageFade();
    // The swap waits so that the fade just started has time to cover it.
    Invoke("StartingSceneFader", kFadeSwitch);
}

void CutSceneManager::StartingSceneFader() {
    // Must come before SceneNumber moves on, or CurrentShot would name the next shot and this
    // camera would stay on.
    if (CameraClass* shot = CurrentShot())
        if (shot->Camera) shot->Camera->SetActive(false);
    if (TempCam) TempCam->SetActive(true);
    if (GM) {
        // The first shot of level 0 opens the popup instead of the instructions; any other level
        // or shot goes to the instructions.
        if (GM->LevelID != 0 || SceneNumber != 0) {
            GM->LevelInstructions();
        } else if (GM->PopupCanvas) {
            GM->PopupCanvas->gameObject().SetActive(true);
        }
    }
    SetEnabled(false);
    std::vector<CameraClass>* shots = LevelShots();
    // Stops at the last shot: with two shots, 0 becomes 1 and 1 stays 1.
    if (shots && SceneNumber < static_cast<int>(shots->size()) - 1) SceneNumber += 1;
}
