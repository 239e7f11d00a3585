// Getting into and out of the family car (the level controller's `Car`). The enter-car button
// calls EnterInCar (only while the level is being played, from OK to its outcome): the screen
// fades to black, and a second later EnteringInCar puts the girl
// behind the wheel (car camera, driving buttons, dashboard, the minimap on the car). The get-out
// button calls OutOfCar: she stands at OutPosition and walks on, and the car is left braked by a
// high drag where it stopped.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class GameManager;

class CarPlayer : public wf::Behaviour {
public:
    static constexpr float kEnterDelay = 1;
    static constexpr float kDrivingDrag = 0.05f;
    static constexpr float kParkedDrag = 5;

    // The enter-car spot by the car; carries the minimap marker that shows the way to the car.
    wf::Ref<wf::GameObject> SitPlayer;
    wf::Ref<wf::GameObject> OutPosition;
    wf::Ref<GameManager> GM;
    wf::Ref<wf::GameObject> temp;  // may be empty: switched on when she gets in
    // The next-target effects switched on when she gets in, in levels 0, 24 and 26.
    wf::Ref<wf::GameObject> NextParticle1;
    wf::Ref<wf::GameObject> NextParticle10;
    wf::Ref<wf::GameObject> NextParticle11;

    void Start() override;

    void EnterInCar();
    void EnteringInCar();
    void OutOfCar();

    static void Reflect(wf::TypeBuilder<CarPlayer>& t);

private:
    GameManager* Controller();
};
