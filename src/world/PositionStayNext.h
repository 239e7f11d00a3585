// A stop on a character's route that hands the scene over to a second character: the named
// character arriving here turns to face this spot's way, the scene's objects switch, and the
// cutscene button, once clicked, sends the second character off under the next camera.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Collider;
class Button;
}  // namespace wf
class GameManager;

class PositionStayNext : public wf::Behaviour {
public:
    static constexpr float kTurnDelay = 2;

    std::string Pname;                     // object name of the character expected here
    wf::Ref<wf::GameObject> Person2;       // the second character
    wf::Ref<wf::GameObject> Destination2;  // its transform is the second character's target
    wf::Ref<wf::GameObject> temp;          // the character that arrived
    bool PlayerOn = false;                 // give the joystick back on arrival
    std::vector<wf::Ref<wf::GameObject>> EnableObjects;
    std::vector<wf::Ref<wf::GameObject>> DisableObjects;
    wf::Ref<GameManager> GM;  // found at start
    wf::Ref<wf::Button> Cutscene;
    wf::Ref<wf::GameObject> NextCamera;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;
    // Cutscene's click handler.
    void ActiveSecondPerson();

    static void Reflect(wf::TypeBuilder<PositionStayNext>& t);

private:
    wf::Sequence Arrive();
};
