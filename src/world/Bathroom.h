// The bath: the player entering hides this spot's marker and the objects that would show in the
// blink, a second later the eye-blink caption "Bath Time..." runs, and six seconds after that
// the objects come back, the next spot's marker shows and this spot removes itself.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Collider;
}  // namespace wf
class GameManager;

class Bathroom : public wf::Behaviour {
public:
    static constexpr float kBlinkWait = 1;
    static constexpr float kBathWait = 6;
    static constexpr float kCaptionTime = 2;

    wf::Ref<GameManager> GM;  // found at start
    wf::Ref<wf::GameObject> ThisParticle;
    wf::Ref<wf::GameObject> NextParticle;
    std::vector<wf::Ref<wf::GameObject>> ObjectsOnOff;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<Bathroom>& t);

private:
    wf::Sequence Bath();
};
