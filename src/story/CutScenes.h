// Two fixed level openers, started by editor-bound calls: StartCutScene takes the main camera
// away for a six-second shot, fades and shows the popup canvas; StartCutScene2 shows the popup
// canvas after a second. The object stays in place.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

class GameManager;

class CutScenes : public wf::Behaviour {
public:
    static constexpr float kShotTime = 6;
    static constexpr float kFadeSwitch = 1;

    wf::Ref<GameManager> GM;  // editor-set; the scene's level controller when left empty

    void StartCutScene();
    void StartCutScene2();

    static void Reflect(wf::TypeBuilder<CutScenes>& t);

private:
    GameManager* Controller();
    void ShowPopup();
    wf::Sequence First();
    wf::Sequence Second();
};
