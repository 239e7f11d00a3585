// A full-screen eye blink that marks the passing of time: two eyelid images close over the
// screen (fill 0 open, 1 closed, 0.6 a second), the view cuts from the level controller's main
// camera to `Camera`, the caption Statement shows for TextTime seconds, and the lids open again.
// The level controller starts it by switching its object on (EyeBlinkCutScene) and the blink
// switches the object off when the lids are open, ready for the next one. With a 2 s caption a
// blink lasts about 7.3 s: 1.7 s closing, 1 s, the caption, 1 s, 1.7 s opening. It never switches
// the main camera back on: whoever starts the blink decides which camera follows.
//
// Scene data: GM (carried), Fill_Images (the two lids), SceneText, TextTime, Statement, Camera,
// textShow (carried), fillUp, FillDown.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Image;
class Text;
}  // namespace wf
class GameManager;

class EyeCutScene : public wf::Behaviour {
public:
    static constexpr float kFillRate = 0.6f;  // lid fill per second

    wf::Ref<GameManager> GM;
    std::vector<wf::Ref<wf::Image>> Fill_Images;
    wf::Ref<wf::Text> SceneText;
    float TextTime = 0;
    std::string Statement;
    wf::Ref<wf::GameObject> Camera;
    std::string textShow;
    bool fillUp = false;
    bool FillDown = false;

    void Start() override;
    // A blink cut short (its object switched off mid-way) starts over at the next switch-on
    // instead of standing still with neither flag set.
    void OnEnable() override;
    void Update() override;

    static void Reflect(wf::TypeBuilder<EyeCutScene>& t);

private:
    float Fill() const;
    void SetFill(float fill);
    wf::Sequence Blink();
};
