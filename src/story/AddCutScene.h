// A row of fixed cameras shown one after another: the first comes on in place of the main
// camera when this object starts, and each `abc` (bound to a cutscene's events or a button)
// fades to black and, while black, steps to the next camera, or after the last one back to
// MainCamera. The object stays in place afterwards.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
}
class GameManager;

class AddCutScene : public wf::Behaviour {
public:
    static constexpr float kFadeSwitch = 1;

    std::vector<wf::Ref<wf::GameObject>> Cameras;
    wf::Ref<GameManager> GM;
    int CameraCount = 0;  // the camera on screen
    // The camera to return to; the level controller's main camera when left empty.
    wf::Ref<wf::GameObject> MainCamera;

    void Start() override;
    void abc();

    static void Reflect(wf::TypeBuilder<AddCutScene>& t);

private:
    wf::Sequence Step();
    wf::GameObject* ReturnCamera() const;
    wf::GameObject* CameraAt(int index) const;
};
