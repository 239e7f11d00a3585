/*
 * Swaps cameras by switching their objects on and off, with CameraCount as the record of which one
 * shows. Start turns the current camera on and the main one off; each abc starts a Step sequence
 * that fades, waits and then swaps. Empty camera entries are passed over quietly.
 */
#include "story/AddCutScene.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"

void AddCutScene::Reflect(wf::TypeBuilder<AddCutScene>& t) {
    t.field("Cameras", &AddCutScene::Cameras)
        .field("GM", &AddCutScene::GM)
        .field("CameraCount", &AddCutScene::CameraCount)
        .field("MainCamera", &AddCutScene::MainCamera);
    t.op("abc", &AddCutScene::abc);
}

wf::GameObject* AddCutScene::ReturnCamera() const {
    if (MainCamera) return MainCamera.get();
    return GM ? GM->MainCamera.get() : nullptr;
}

wf::GameObject* AddCutScene::CameraAt(int index) const {
    if (index < 0 || index >= static_cast<int>(Cameras.size())) return nullptr;
    return Cameras[static_cast<size_t>(index)].get();
}

void AddCutScene::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    if (wf::GameObject* camera = CameraAt(CameraCount)) camera->SetActive(true);
    if (wf::GameObject* main = ReturnCamera()) main->SetActive(false);
}

void AddCutScene::abc() {
    StartSequence(Step());
}

wf::Sequence AddCutScene::Step() {
    // With three cameras, indices 0 and 1 step on and index 2 returns to the main camera. The cast
    // to int makes an empty list give -1, so it also returns there.
    const bool more = CameraCount < static_cast<int>(Cameras.size()) - 1;
    if (GM) GM->ImageFade();
    co_await wf::Wait(kFadeSwitch);
    if (wf::GameObject* camera = CameraAt(CameraCount)) camera->SetActive(false);
    if (more) {
        CameraCount += 1;
        if (wf::GameObject* camera = CameraAt(CameraCount)) camera->SetActive(true);
    } else if (wf::GameObject* main = ReturnCamera()) {
        main->SetActive(true);
    }
}
