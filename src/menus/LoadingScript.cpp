#include "menus/LoadingScript.h"

#include "ads/AdManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"

void LoadingScript::Reflect(wf::TypeBuilder<LoadingScript>& t) {
    t.field("loadingObj", &LoadingScript::loadingObj)
        .field("loadingFiller", &LoadingScript::loadingFiller)
        .field("sceneToLoad", &LoadingScript::sceneToLoad);
}

void LoadingScript::Start() {
    StartSequence(Load());
}

wf::Sequence LoadingScript::Load() {
    wf::Time::SetTimeScale(1);
    if (AdManager::instance) AdManager::instance->ShowLoadingBanner();
    co_await wf::Wait(1);
    if (sceneToLoad == "MainScene" && AdManager::instance) {
        AdManager::instance->ShowInterstitialLoading();
    }
    load_ = gameObject().engine().LoadSceneAsync(sceneToLoad);
    while (!load_->isDone()) {
        ShowProgress(load_->progress());
        co_await wf::NextFrame();
    }
    if (!load_->failed()) ReportComplete();
}

// The load's progress stops at 0.9 until the new scene goes live, so the bar shows full then.
void LoadingScript::ShowProgress(float progress) {
    if (!loadingFiller) return;
    if (auto* bar = loadingFiller->GetComponent<wf::Image>()) {
        bar->fillAmount = progress >= 0.9f ? 1.0f : progress;
    }
}

void LoadingScript::ReportComplete() {
    if (reported_) return;
    reported_ = true;
    wf::Log::Info("loading is complete");
}

void LoadingScript::OnDestroy() {
    // The new scene goes live by replacing this one, which ends the sequence before it can see
    // the load done: a load that got through its reading is complete when this screen goes.
    if (load_ && !load_->failed() && load_->progress() >= 0.9f) ReportComplete();
    if (AdManager::instance) AdManager::instance->HideLoadingBanner();
}
