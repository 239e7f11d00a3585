// The spot beside the car's door: while the player stands in it the enter-car button is shown,
// and leaving hides it again, used or not.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class Collider;
}
class GameManager;

class SitPlayer : public wf::Behaviour {
public:
    wf::Ref<GameManager> GM;  // found at start

    void Start() override;
    void OnTriggerStay(wf::Collider& other) override;
    void OnTriggerExit(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<SitPlayer>& t);

private:
    void ShowButton(bool shown);
};
