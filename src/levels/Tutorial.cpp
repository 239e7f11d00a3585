/*
 * Opens a level on a camera shot, then hands over to the game manager. Start chooses the camera
 * and starts a timed sequence that reveals the OK button; chaloOk, exposed as an operation, hides
 * the button, turns the main camera on and calls LevelInstructions. Start also looks up GM when
 * the scene left it unset, and chaloOk relies on that same reference.
 */
#include "levels/Tutorial.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Sequence.h"
#include "levels/GameManager.h"

void Tutorial::Ttutorial::Reflect(wf::RecordBuilder<Ttutorial>& r) {
    r.field("Image", &Ttutorial::Image)
        .field("Arrow", &Ttutorial::Arrow)
        .field("Text", &Ttutorial::Text)
        .field("Camera", &Ttutorial::Camera);
}

void Tutorial::Reflect(wf::TypeBuilder<Tutorial>& t) {
    t.field("tt", &Tutorial::tt)
        .field("OkButton", &Tutorial::OkButton)
        .field("counter", &Tutorial::counter)
        .field("GM", &Tutorial::GM)
        .op("chaloOk", &Tutorial::chaloOk);
}

void Tutorial::Start() {
    counter = 0;
    if (!GM) GM = gameObject().engine().FindObjectOfType<GameManager>();
    wf::GameObject* mainCamera = GM ? GM->MainCamera.get() : nullptr;
    // The counter was just reset, so this reads entry 0; an empty table gives null and falls
    // through to the main camera.
    const wf::GameObject* shot = counter < static_cast<int>(tt.size())
                                     ? tt[static_cast<size_t>(counter)].Camera.get()
                                     : nullptr;
    if (shot) {
        if (mainCamera) mainCamera->SetActive(false);
        tt[static_cast<size_t>(counter)].Camera->SetActive(true);
    } else if (mainCamera) {
        mainCamera->SetActive(true);
    }
    StartSequence(ShowOkLater());
}

wf::Sequence Tutorial::ShowOkLater() {
    co_await wf::Wait(kOkDelay);
    if (OkButton) OkButton->SetActive(true);
}

void Tutorial::chaloOk() {
    if (OkButton) OkButton->SetActive(false);
    if (GM && GM->MainCamera) GM->MainCamera->SetActive(true);
    if (GM) GM->LevelInstructions();
}
