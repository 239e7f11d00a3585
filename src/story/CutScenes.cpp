/*
 * Each opener is a sequence started by a bound call, and both end in the same popup step. The
 * controller is looked up again after a wait, because the level may have changed meanwhile.
 */
#include "story/CutScenes.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"

void CutScenes::Reflect(wf::TypeBuilder<CutScenes>& t) {
    t.field("GM", &CutScenes::GM);
    t.op("StartCutScene", &CutScenes::StartCutScene)
        .op("StartCutScene2", &CutScenes::StartCutScene2);
}

GameManager* CutScenes::Controller() {
    // An editor-set controller takes precedence; one found through the static instance is kept in
    // GM for later calls.
    if (!GM && GameManager::Instance) GM = GameManager::Instance;
    return GM.get();
}

void CutScenes::ShowPopup() {
    if (GameManager* gm = Controller(); gm && gm->PopupCanvas)
        gm->PopupCanvas->gameObject().SetActive(true);
}

void CutScenes::StartCutScene() {
    StartSequence(First());
}

void CutScenes::StartCutScene2() {
    StartSequence(Second());
}

wf::Sequence CutScenes::First() {
    if (GameManager* gm = Controller(); gm && gm->MainCamera) gm->MainCamera->SetActive(false);
    co_await wf::Wait(kShotTime);
    // The fade starts at 6 seconds and the popup follows at 7.
    if (GameManager* gm = Controller()) gm->ImageFade();
    co_await wf::Wait(kFadeSwitch);
    ShowPopup();
}

wf::Sequence CutScenes::Second() {
    co_await wf::Wait(kFadeSwitch);
    ShowPopup();
}
