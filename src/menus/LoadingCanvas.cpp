/*
 * Fills a bar over time and then leaves for the next scene. Update advances the bar and, once it
 * is full, calls OpenPolicy a single time; that call picks the scene from the stored introduction
 * value. The bar measures elapsed time only and follows no actual loading.
 */
#include "menus/LoadingCanvas.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "platform/GameConfig.h"
#include "progress/PlayerData.h"

void LoadingCanvas::Reflect(wf::TypeBuilder<LoadingCanvas>& t) {
    t.field("ThisCanvas", &LoadingCanvas::ThisCanvas)
        .field("FillImage", &LoadingCanvas::FillImage)
        .field("loadDone", &LoadingCanvas::loadDone)
        .field("Music", &LoadingCanvas::Music);
    t.op("OpenPolicy", &LoadingCanvas::OpenPolicy)
        .op("ReadPrivacyPolicy", &LoadingCanvas::ReadPrivacyPolicy);
}

void LoadingCanvas::Start() {
    fill_ = 0;
    if (FillImage) FillImage->fillAmount = 0;
    // The bar grows by scaled frame time, so a time scale left at 0 would keep it from ever
    // filling.
    wf::Time::SetTimeScale(1);
}

void LoadingCanvas::Update() {
    if (loadDone || handedOver_) return;
    if (fill_ < 1) {
        // Clamping to exactly 1 lets the full bar be set on the image first; the hand-over follows
        // on the next update.
        fill_ = std::min(1.0f, fill_ + wf::Time::deltaTime() * kFillPerSecond);
        if (FillImage) FillImage->fillAmount = fill_;
    } else {
        handedOver_ = true;
        OpenPolicy();
    }
}

void LoadingCanvas::OpenPolicy() {
    wf::Engine& engine = gameObject().engine();
    if (PlayerData::Introduction() != 0) {
        if (AdManager::instance) AdManager::instance->ShowAppOpenAd();
        engine.LoadScene("MainMenu");
    } else {
        engine.LoadScene("MainScene");
    }
    if (Music) Music->SetActive(true);
}

void LoadingCanvas::ReadPrivacyPolicy() {
    gameObject().engine().device().OpenURL(GameConfig::kPrivacyPolicyUrl);
}
