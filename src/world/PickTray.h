// A tray (or a one-handed item) to pick up or put down: the player stops in her idle pose, and
// after a moment the carrying pose comes on (or off), the scenery switches and the next errand
// appears.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
}
class GameManager;

class PickTray : public wf::Behaviour {
public:
    static constexpr double kAfterSeconds = 0.5;

    wf::Ref<wf::GameObject> Next;
    std::vector<wf::Ref<wf::GameObject>> EnableObjects;
    std::vector<wf::Ref<wf::GameObject>> DisableObjects;
    float DelayTime = 0;
    bool DropTray = false;
    bool OneHand = false;  // the "OneHand" bool instead of "tray"
    wf::Ref<wf::GameObject> Character;
    wf::Ref<GameManager> GM;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    void Enables();
    void Disables();

    static void Reflect(wf::TypeBuilder<PickTray>& t);

private:
    wf::Sequence Pick();
};
