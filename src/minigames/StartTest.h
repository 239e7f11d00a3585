// The way into a test on the projector: the girl walking into the volume fades the screen to
// black, swaps the follow camera for the test view's camera, switches the classroom's play
// objects off and, 4 s later, puts the test up.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Collider;
}  // namespace wf
class GameManager;

class StartTest : public wf::Behaviour {
public:
    wf::Ref<GameManager> GM;
    wf::Ref<wf::GameObject> ProjectorTest;  // the test, switched on at the end
    wf::Ref<wf::GameObject> SceneCamera;    // the test view's camera
    std::vector<wf::Ref<wf::GameObject>> Disables;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<StartTest>& t);

private:
    wf::Sequence OpenTest();
};
