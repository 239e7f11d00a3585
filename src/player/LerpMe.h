// A trigger volume that, once the player has walked into it, turns her smoothly towards a set
// direction for the rest of the level.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class GameManager;

class LerpMe : public wf::Behaviour {
public:
    static constexpr float kTurnRate = 4;  // share of the remaining turn per second

    wf::Ref<wf::GameObject> LerpPos;  // its rotation is the direction to face
    bool Move = false;                // set once the player enters; never cleared
    wf::Ref<wf::GameObject> Player;   // the chosen character, taken when the volume starts
    wf::Ref<GameManager> GM;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<LerpMe>& t);
};
