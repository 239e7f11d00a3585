// A level opening of one gliding shot: the player's cameras go off, `Camera` glides towards
// FinalPoint (looking at CameraLookAt if set) in an exponential approach over SceneTime, and
// SceneTime + 4 seconds after the start the first hand-over flag that is set decides the end:
//   MergeScene             fade, then MergedScene on (another scene piece takes over)
//   StartSceneInstruction  fade, shot camera off, then PersonCam (main camera, the girl placed,
//                          the instructions) and/or CarCam (car camera, the instructions)
//   MiddleScene            fade, then the main and/or car camera back, no instructions
// With no flag the shot keeps gliding. Each end destroys this object; EnableSt/DisableSt are
// switched at the start, EnableEnd/DisableEnd at the end.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
}
class GameManager;

class UpdatedCutScene : public wf::Behaviour {
public:
    // Seconds the shot runs beyond SceneTime before it hands over.
    static constexpr float kExtraTime = 4;
    // Scaled seconds between the fade and the switch, while the screen is black.
    static constexpr float kFadeSwitch = 1;

    wf::Ref<GameManager> GM;
    wf::Ref<wf::GameObject> Camera;
    wf::Ref<wf::GameObject> InitialPoint;  // carried: the glide starts where the camera is
    wf::Ref<wf::GameObject> FinalPoint;
    wf::Ref<wf::GameObject> CameraLookAt;
    wf::vec3 Initial{0.0f};  // carried
    wf::vec3 Final{0.0f};    // carried
    float SceneTime = 0;
    bool MergeScene = false;
    wf::Ref<wf::GameObject> MergedScene;
    bool StartSceneInstruction = false;
    bool MiddleScene = false;
    bool CarCam = false;
    bool PersonCam = false;
    std::vector<wf::Ref<wf::GameObject>> EnableSt;
    std::vector<wf::Ref<wf::GameObject>> DisableSt;
    std::vector<wf::Ref<wf::GameObject>> EnableEnd;
    std::vector<wf::Ref<wf::GameObject>> DisableEnd;

    void Start() override;
    void Update() override;

    static void Reflect(wf::TypeBuilder<UpdatedCutScene>& t);

private:
    wf::Sequence Scene();
    void EndLists();
};
