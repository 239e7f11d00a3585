// A trigger volume that, when the player walks in, takes the controls away, blinks with a
// caption, switches scenery 2 s later and completes the level 10 s after that (not in level
// 27, where the blink only leads on). Each entry starts its own blink and sequence.
//
// Scene data: GM (found when it starts), EnableObjects, DisableObjects, Statement (the
// caption), Time (the caption's seconds).
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
}
class GameManager;

class UseEyeCut : public wf::Behaviour {
public:
    // The level in which the blink does not complete the level.
    static constexpr int kBlinkOnlyLevel = 27;

    wf::Ref<GameManager> GM;
    std::vector<wf::Ref<wf::GameObject>> EnableObjects;
    std::vector<wf::Ref<wf::GameObject>> DisableObjects;
    std::string Statement;
    float Time = 2;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<UseEyeCut>& t);

private:
    wf::Sequence AfterBlink();
};
