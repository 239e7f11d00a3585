/*
 * Puts up a canvas, fills a bar on it over time, runs a continuation and takes the canvas down
 * again. ShowPanel starts one timer for the whole wait; part-way through, that timer calls
 * StartFiller, which starts a second timer whose updates drive SetFiller. Awake publishes the
 * static reference and hides the panel. The timer callbacks hold a wf::Ref and test it, as the
 * component may be gone by the time they run.
 */
#include "ads/AdLoad.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "story/TimedCallback.h"
#include "story/Timer.h"
#include "story/TimersManager.h"

using Tessaly::Utilities::Timer::TimedCallback;
using Tessaly::Utilities::Timer::TimersManager;
using TimerT = Tessaly::Utilities::Timer::Timer;

wf::Ref<AdLoad> AdLoad::_instance;

void AdLoad::Awake() {
    // The newest panel wins. The test against this keeps a repeated Awake from destroying its own
    // object.
    if (AdLoad* older = _instance.get(); older && older != this)
        gameObject().engine().Destroy(&older->gameObject());
    _instance = this;
    gameObject().engine().DontDestroyOnLoad(&gameObject());
    Initialize();
}

void AdLoad::Initialize() {
    SetPanel(false);
}

void AdLoad::SetPanel(bool shown) {
    if (loadingCanvas) loadingCanvas->gameObject().SetActive(shown);
    // Emptied on showing and on hiding, so a second run does not open with the full bar of the
    // first.
    if (loadingFiller) loadingFiller->fillAmount = 0;
}

void AdLoad::ShowPanel(std::function<void()> onComplete) {
    SetPanel(true);
    wf::Ref<AdLoad> self = this;
    // With the default times the wait is 1 + 1 + 1 = 3 seconds: the bar starts at 1, is full at 2
    // and stays full until done runs at 3.
    auto timer = std::make_shared<TimerT>(timeBeforeLoad + LoadingTime + timeafterLoad,
                                          [self, done = std::move(onComplete)] {
                                              // The panel comes down even if the continuation
                                              // fails: a stuck panel blocks the UI.
                                              struct HideAfter {
                                                  wf::Ref<AdLoad> panel;
                                                  ~HideAfter() {
                                                      if (AdLoad* p = panel.get())
                                                          p->SetPanel(false);
                                                  }
                                              } hide{self};
                                              if (done) done();
                                          });
    timer->AddCallback(std::make_shared<TimedCallback>(timeBeforeLoad, [self] {
        if (AdLoad* p = self.get()) p->StartFiller();
    }));
    timer->SetOwner(&gameObject()).UseUnscaledTime(true);
    TimersManager::Add(timer);
}

void AdLoad::StartFiller() {
    wf::Ref<AdLoad> self = this;
    // No completion action here: the timer made in ShowPanel ends the wait.
    auto timer = std::make_shared<TimerT>(LoadingTime, nullptr);
    timer->AddOnUpdateAction([self](float passedTime) {
        if (AdLoad* p = self.get()) p->SetFiller(passedTime);
    });
    timer->SetOwner(&gameObject()).UseUnscaledTime(true);
    TimersManager::Add(timer);
}

void AdLoad::SetFiller(float passedTime) {
    if (!loadingFiller) return;
    // A zero filling time means the bar is simply full.
    const float amount = LoadingTime > 0 ? passedTime / LoadingTime : 1.0f;
    // With LoadingTime 2, a passedTime of 0.5 gives 0.25; an update at 2.1 would give 1.05 and is
    // held at 1.
    loadingFiller->fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void AdLoad::Reflect(wf::TypeBuilder<AdLoad>& t) {
    t.field("timeBeforeLoad", &AdLoad::timeBeforeLoad)
        .field("LoadingTime", &AdLoad::LoadingTime)
        .field("timeafterLoad", &AdLoad::timeafterLoad)
        .field("loadingCanvas", &AdLoad::loadingCanvas)
        .field("loadingFiller", &AdLoad::loadingFiller);
    t.op("StartFiller", &AdLoad::StartFiller)
        .op("SetFiller", &AdLoad::SetFiller)
        .op("Initialize", &AdLoad::Initialize);
    t.staticField("_instance", &AdLoad::_instance);
    // The static reference outlives any one panel, so it needs a reset of its own.
    wf::TypeRegistry::AddStaticReset([] { _instance.reset(); });
}
