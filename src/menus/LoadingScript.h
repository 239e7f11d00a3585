// The loading screen: loads `sceneToLoad` in the background behind a progress bar and the loading
// banner, with an interstitial before the level scene.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace wf {
class AsyncLoad;
class GameObject;
}  // namespace wf

class LoadingScript : public wf::Behaviour {
public:
    wf::Ref<wf::GameObject> loadingObj;
    wf::Ref<wf::GameObject> loadingFiller;  // carries the bar's Image
    std::string sceneToLoad;

    void Start() override;
    // The loading scene is replaced by the loaded one: the banner goes.
    void OnDestroy() override;

    static void Reflect(wf::TypeBuilder<LoadingScript>& t);

private:
    wf::Sequence Load();
    void ShowProgress(float progress);
    void ReportComplete();

    std::shared_ptr<wf::AsyncLoad> load_;
    bool reported_ = false;
};
