// The splash screen: a slowly filling bar, then the main menu, or on a first run the story in
// "MainScene".
#pragma once

#include "engine/Component.h"

namespace wf {
class Canvas;
class GameObject;
class Image;
}  // namespace wf

class LoadingCanvas : public wf::Behaviour {
public:
    static constexpr float kFillPerSecond = 0.07f;  // a full bar after about 14.3 s

    wf::Ref<wf::Canvas> ThisCanvas;
    wf::Ref<wf::Image> FillImage;  // fill amount 0..1
    bool loadDone = false;         // holds the bar where it is
    wf::Ref<wf::GameObject> Music;

    void Start() override;
    void Update() override;

    // Leaves the splash: the main menu after an app-open advert, or the story on a first run.
    void OpenPolicy();
    void ReadPrivacyPolicy();

    static void Reflect(wf::TypeBuilder<LoadingCanvas>& t);

private:
    float fill_ = 0;
    bool handedOver_ = false;  // the full bar hands over once, not every frame until the load
};
