// A proximity watch on the girl: coming within 2 m of either watched character raises the level
// controller's LevelFail flag.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class GameManager;

class Player : public wf::Behaviour {
public:
    static constexpr float kCaughtDistance = 2;

    wf::Ref<wf::GameObject> Boy;
    wf::Ref<wf::GameObject> Girl;
    float distanceBoy = 0;  // last measured
    float distanceGirl = 0;
    wf::Ref<GameManager> GM;  // found in the scene when the watch starts

    void Start() override;
    void Update() override;

    static void Reflect(wf::TypeBuilder<Player>& t);
};
