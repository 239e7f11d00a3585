// The start of the running race: the start button takes the start-line set-up away, gives the
// girl her controls and sets every opponent running in the same frame. Until then the opponents'
// agents and route walkers stay off, so nobody gets a head start.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class GameManager;

class RaceStarter : public wf::Behaviour {
public:
    std::vector<wf::Ref<wf::GameObject>> Opponents;
    wf::Ref<GameManager> GM;
    wf::Ref<wf::GameObject> StartLine;  // the start-line set-up with the start button

    void Start() override;

    void LetsRun();

    static void Reflect(wf::TypeBuilder<RaceStarter>& t);
};
