/*
 * Runs one camera shot on two tracks: Update moves and turns the camera every frame, while the
 * Scene sequence counts the time and hands over to the level. Start switches the player's cameras
 * off before Scene begins. The tracks share only `Camera` and SceneTime, and the glide doesn't
 * tell Scene when it arrives; the hand-over goes by the clock alone. Both end when a hand-over
 * branch destroys the object.
 */
#include "story/UpdatedCutScene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "levels/GameManager.h"

namespace {

// Empty entries are skipped, so a list may hold references to objects that are already gone.
void SwitchAll(const std::vector<wf::Ref<wf::GameObject>>& objects, bool on) {
    for (const wf::Ref<wf::GameObject>& o : objects)
        if (o) o->SetActive(on);
}

void SetActive(const wf::Ref<wf::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void UpdatedCutScene::Reflect(wf::TypeBuilder<UpdatedCutScene>& t) {
    t.field("GM", &UpdatedCutScene::GM)
        .field("Camera", &UpdatedCutScene::Camera)
        .field("InitialPoint", &UpdatedCutScene::InitialPoint)
        .field("FinalPoint", &UpdatedCutScene::FinalPoint)
        .field("CameraLookAt", &UpdatedCutScene::CameraLookAt)
        .field("Initial", &UpdatedCutScene::Initial)
        .field("Final", &UpdatedCutScene::Final)
        .field("SceneTime", &UpdatedCutScene::SceneTime)
        .field("MergeScene", &UpdatedCutScene::MergeScene)
        .field("MergedScene", &UpdatedCutScene::MergedScene)
        .field("StartSceneInstruction", &UpdatedCutScene::StartSceneInstruction)
        .field("MiddleScene", &UpdatedCutScene::MiddleScene)
        .field("CarCam", &UpdatedCutScene::CarCam)
        .field("PersonCam", &UpdatedCutScene::PersonCam)
        .field("EnableSt", &UpdatedCutScene::EnableSt)
        .field("DisableSt", &UpdatedCutScene::DisableSt)
        .field("EnableEnd", &UpdatedCutScene::EnableEnd)
        .field("DisableEnd", &UpdatedCutScene::DisableEnd);
}

void UpdatedCutScene::Start() {
    // A manager set in the scene data is kept; the search is only the fallback. Without any
    // manager the shot still runs, but no player camera is switched.
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    if (GM) {
        SetActive(GM->MainCamera, false);
        SetActive(GM->CarCamera, false);
    }
    StartSequence(Scene());
}

void UpdatedCutScene::Update() {
    if (!Camera) return;
    wf::Transform& camera = Camera->transform();
    if (CameraLookAt) camera.LookAt(CameraLookAt->transform().position());
    if (!FinalPoint) return;
    const float dt = wf::Time::deltaTime();
    // The share of the remaining distance covered this frame. With SceneTime 5 and a 0.02 s frame
    // it is 0.004, so about 37% of the way is left after 5 s and about 17% after 9 s: the camera
    // slows down and need not arrive. The clamp stops a frame longer than SceneTime from
    // overshooting, and a SceneTime of 0 jumps to the end point at once.
    const float step = SceneTime > 0 ? std::clamp(dt / SceneTime, 0.0f, 1.0f) : 1.0f;
    const wf::vec3 at = camera.position();
    camera.SetPosition(at + (FinalPoint->transform().position() - at) * step);
}

// Enabling comes first, so an object in both lists ends up off.
void UpdatedCutScene::EndLists() {
    SwitchAll(EnableEnd, true);
    SwitchAll(DisableEnd, false);
}

wf::Sequence UpdatedCutScene::Scene() {
    SwitchAll(EnableSt, true);
    SwitchAll(DisableSt, false);
    // With SceneTime 5 the hand-over begins 9 s after the start, and the switch follows 1 s later.
    co_await wf::Wait(SceneTime + kExtraTime);
    GameManager* gm = GM.get();
    if (MergeScene) {
        // Without a manager there is no fade, but the wait still runs, so the timing stays the
        // same.
        if (gm) gm->ImageFade();
        co_await wf::Wait(kFadeSwitch);
        SetActive(MergedScene, true);
        EndLists();
        wf::Destroy(&gameObject());
    } else if (StartSceneInstruction) {
        if (gm) gm->ImageFade();
        co_await wf::Wait(kFadeSwitch);
        // Read again because the manager may have been destroyed during the wait, which would
        // leave the earlier pointer dangling. The merge branch doesn't need this, as it makes no
        // use of `gm` after its wait.
        gm = GM.get();
        EndLists();
        SetActive(Camera, false);
        if (PersonCam && gm) {
            SetActive(gm->MainCamera, true);
            gm->LevelInstructions();
            if (wf::GameObject* girl = gm->ChosenCharacter()) girl->SetActive(true);
            gm->LevelPositions();
            // Run again after the level calls, so the lists have the last word on any object those
            // calls switched.
            EndLists();
            wf::Destroy(&gameObject());
        }
        // Not an alternative to the person camera: with both flags both cameras come on and
        // the instructions are asked for twice (the second restarts the typing).
        if (CarCam && gm) {
            SetActive(gm->CarCamera, true);
            EndLists();
            gm->LevelInstructions();
            wf::Destroy(&gameObject());
        }
    } else if (MiddleScene) {
        if (gm) gm->ImageFade();
        co_await wf::Wait(kFadeSwitch);
        gm = GM.get();
        if (gm && PersonCam) SetActive(gm->MainCamera, true);
        if (gm && CarCam) SetActive(gm->CarCamera, true);
        EndLists();
        wf::Destroy(&gameObject());
    }
}
