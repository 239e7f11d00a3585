/*
 * Plays a blink: Update raises the lids' fill to 1, Blink swaps cameras and shows the statement
 * while they are shut, then Update lowers the fill and switches the object off. fillUp and
 * FillDown hold the phase, and both are false while Blink waits.
 */
#include "story/EyeCutScene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "levels/GameManager.h"

void EyeCutScene::Reflect(wf::TypeBuilder<EyeCutScene>& t) {
    t.field("GM", &EyeCutScene::GM)
        .field("Fill_Images", &EyeCutScene::Fill_Images)
        .field("SceneText", &EyeCutScene::SceneText)
        .field("TextTime", &EyeCutScene::TextTime)
        .field("Statement", &EyeCutScene::Statement)
        .field("Camera", &EyeCutScene::Camera)
        .field("textShow", &EyeCutScene::textShow)
        .field("fillUp", &EyeCutScene::fillUp)
        .field("FillDown", &EyeCutScene::FillDown);
}

void EyeCutScene::Start() {
    if (SceneText) SceneText->gameObject().SetActive(false);
    fillUp = true;
    SetFill(0);
}

void EyeCutScene::OnEnable() {
    // The first activation is left to Start. With either flag set, the blink simply runs on; with
    // both false it was cut off while shut, so it begins again from open lids.
    if (!started() || fillUp || FillDown) return;
    if (SceneText) SceneText->gameObject().SetActive(false);
    fillUp = true;
    SetFill(0);
}

float EyeCutScene::Fill() const {
    // The first image speaks for all of them, since SetFill gives them the same value.
    return !Fill_Images.empty() && Fill_Images[0] ? Fill_Images[0]->fillAmount : 0.0f;
}

// Kept within 0..1, the range a fill is drawn in, so every blink starts from lids exactly open.
void EyeCutScene::SetFill(float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    for (auto& lid : Fill_Images)
        if (lid) lid->fillAmount = fill;
}

void EyeCutScene::Update() {
    const float step = kFillRate * wf::Time::deltaTime();
    if (fillUp) {
        if (Fill() < 1)
            SetFill(Fill() + step);
        else
            StartSequence(Blink());
    }
    if (FillDown) {
        if (Fill() > 0) {
            SetFill(Fill() - step);
        } else {
            // Armed before switching off, so the next activation starts closing again.
            fillUp = true;
            FillDown = false;
            gameObject().SetActive(false);
        }
    }
}

wf::Sequence EyeCutScene::Blink() {
    if (GameManager* gm = GameManager::Instance; gm && gm->MainCamera)
        gm->MainCamera->SetActive(false);
    if (Camera) Camera->SetActive(true);
    // Must come before the first wait, or Update would start another Blink each frame.
    fillUp = false;
    co_await wf::Wait(1);
    if (SceneText) {
        SceneText->text = Statement;
        SceneText->gameObject().SetActive(true);
    }
    // With a TextTime of 3 the lids stay shut for 1 + 3 + 1 = 5 seconds.
    co_await wf::Wait(TextTime);
    if (SceneText) SceneText->gameObject().SetActive(false);
    co_await wf::Wait(1);
    FillDown = true;
}
