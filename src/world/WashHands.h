// Washing hands at a basin: behind a black fade the girl and the main camera step aside for a
// four-second close-up of a hand-washing model (one per playable girl), then everything comes
// back, the next errand appears and the controls return.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
}
class GameManager;

class WashHands : public wf::Behaviour {
public:
    static constexpr double kFadeSeconds = 1;
    static constexpr double kShotSeconds = 4;

    std::vector<wf::Ref<wf::GameObject>> HandwashPlayer;  // by the chosen character's index
    wf::Ref<GameManager> GM;
    wf::Ref<wf::GameObject> CutCamera;
    wf::Ref<wf::GameObject> Next;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<WashHands>& t);

private:
    wf::Sequence Wash();
    wf::GameObject* HandwashModel() const;
};
