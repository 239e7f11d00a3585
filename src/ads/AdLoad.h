// The full-screen wait panel the menus put up for a few seconds before they open a panel or
// change scene, so that the banner or interstitial requested just before can appear. Its timers
// run in unscaled time, so it also runs to its end while the game is paused. One live panel
// survives scene loads; a newer one replaces the older.
#pragma once

#include <functional>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Object.h"

class AdLoad : public wf::Behaviour {
public:
    float timeBeforeLoad = 1;  // before the bar starts filling
    float LoadingTime = 1;     // the bar filling
    float timeafterLoad = 1;   // after the bar is full
    wf::Ref<wf::Canvas> loadingCanvas;
    wf::Ref<wf::Image> loadingFiller;

    static wf::Ref<AdLoad> _instance;
    static AdLoad* Instance() { return _instance.get(); }

    // Shows the panel and runs the bar; after the three phases calls onComplete (if any), then
    // hides the panel.
    void ShowPanel(std::function<void()> onComplete = {});
    void StartFiller();
    void SetFiller(float passedTime);
    void Initialize();  // hides the panel

    void Awake() override;

    static void Reflect(wf::TypeBuilder<AdLoad>& t);

private:
    void SetPanel(bool shown);
};
