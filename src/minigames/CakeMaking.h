// The home kitchen's birthday cake: six presses of one button, each showing the cake's next stage
// and playing its animation, at least three seconds apart.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
}
class GameManager;

class CakeMaking : public wf::Behaviour {
public:
    static constexpr double kButtonDelay = 3;
    static constexpr int kStages = 6;

    wf::Ref<GameManager> GM;
    wf::Ref<wf::GameObject> CakeButton;
    wf::Ref<wf::GameObject> AnimationObj;  // animator states "Cake1" .. "Cake6"
    std::vector<wf::Ref<wf::GameObject>> OneByOneEnables;
    int count = 1;

    void Start() override;
    void Making();

    static void Reflect(wf::TypeBuilder<CakeMaking>& t);

private:
    wf::Sequence ButtonLater();
};
