// A way into another set (a room seen through its own camera): the player entering goes dark
// behind the black fade, and a second later she stands at ScenePosition, the set's camera has
// taken over from the main camera and the set's objects are switched. The joystick stays off;
// the other set's own components give control back.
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

class AnotherScene : public wf::Behaviour {
public:
    static constexpr float kDarkWait = 1;

    wf::Ref<GameManager> GM;  // found at start
    std::vector<wf::Ref<wf::GameObject>> Enables;
    std::vector<wf::Ref<wf::GameObject>> Disables;
    wf::Ref<wf::GameObject> SceneCamera;
    wf::Ref<wf::GameObject> ScenePosition;
    wf::Ref<wf::GameObject> Player;  // set on entry

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;
    void Enable();
    void Disable();

    static void Reflect(wf::TypeBuilder<AnotherScene>& t);

private:
    wf::Sequence Move();
};
