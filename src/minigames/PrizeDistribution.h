// The hall's entrance at the prize ceremony: reaching it offers the start button once; pressing it
// blinks in the caption, switches the hall's scenery, and ten seconds later the first winner
// walks to the stage.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class Button;
class GameObject;
}  // namespace wf
class GameManager;

class PrizeDistribution : public wf::Behaviour {
public:
    static constexpr double kFirstWinnerDelay = 10;

    wf::Ref<wf::GameObject> Person1;  // its NavMeshAgent and NavMeshTest start disabled
    wf::Ref<wf::GameObject> Destination1;
    std::vector<wf::Ref<wf::GameObject>> EnableObjects;
    std::vector<wf::Ref<wf::GameObject>> DisableObjects;
    wf::Ref<wf::Button> StartCutscene;
    wf::Ref<GameManager> GM;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;
    void TakePrize_Button();

    static void Reflect(wf::TypeBuilder<PrizeDistribution>& t);

private:
    wf::Sequence Ceremony();
};
