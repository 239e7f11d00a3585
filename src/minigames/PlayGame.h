// The kick zone around the ball's spot: while both the girl and the ball are in it, the kick
// controls are up with a hint whom to pass to (either button may be pressed), and the kick
// cameras take over from the follow camera.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class GameManager;
class FootBall;

class PlayGame : public wf::Behaviour {
public:
    wf::Ref<wf::GameObject> Controls;  // the kick controls
    wf::Ref<GameManager> GM;
    wf::Ref<FootBall> ft;
    bool playerIn = false;
    bool ballIn = false;

    void Start() override;
    void Update() override;
    void OnTriggerStay(wf::Collider& other) override;
    void OnTriggerExit(wf::Collider& other) override;

    // The hint for the goals still needed.
    static std::string Hint(int goalsNeeded);
    static void Reflect(wf::TypeBuilder<PlayGame>& t);
};
