/*
 * Moves the entering player to another set behind a fade. The trigger callback stores who entered
 * and starts Move, which fades first, waits, and then does the placing, the camera change and the
 * object switching together.
 */
#include "world/AnotherScene.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"
#include "world/Seating.h"

void AnotherScene::Start() {
    if (!GM) GM = GameManager::Instance;
}

void AnotherScene::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Tried again because the manager's Instance may still have been null when Start ran.
    if (!GM) GM = GameManager::Instance;
    Player = &other.gameObject();
    StartSequence(Move());
}

wf::Sequence AnotherScene::Move() {
    if (GM) {
        if (GM->Joystick) GM->Joystick->SetActive(false);
        GM->ImageFade();
    }
    // Everything below would be visible to the player if it ran before the fade had time to cover
    // the screen.
    co_await wf::Wait(kDarkWait);
    if (Player && ScenePosition) seating::PlaceAt(*Player, *ScenePosition);
    // Switched on before the main camera goes off, so with both set there is no moment without an
    // active one.
    if (SceneCamera) SceneCamera->SetActive(true);
    if (GM && GM->MainCamera) GM->MainCamera->SetActive(false);
    Enable();
    Disable();
}

void AnotherScene::Enable() {
    seating::SetAllActive(Enables, true);
}

void AnotherScene::Disable() {
    seating::SetAllActive(Disables, false);
}

void AnotherScene::Reflect(wf::TypeBuilder<AnotherScene>& t) {
    t.field("GM", &AnotherScene::GM)
        .field("Enables", &AnotherScene::Enables)
        .field("Disables", &AnotherScene::Disables)
        .field("SceneCamera", &AnotherScene::SceneCamera)
        .field("ScenePosition", &AnotherScene::ScenePosition)
        .field("Player", &AnotherScene::Player)
        .op("Enable", &AnotherScene::Enable)
        .op("Disable", &AnotherScene::Disable);
}
