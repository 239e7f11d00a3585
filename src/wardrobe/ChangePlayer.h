// A trigger in the father's way: when the girl walks in, the screen blinks with "Getting Ready
// for Work..." and the father comes out of it in his work clothes (outfit 1 of the level
// controller's Texturing); then the next task is switched on and the trigger is gone.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class Collider;
class GameObject;
}  // namespace wf
class GameManager;

class ChangePlayer : public wf::Behaviour {
public:
    static constexpr const char* kCaption = "Getting Ready for Work...";
    static constexpr float kBlinkSeconds = 2;

    std::vector<wf::Ref<wf::GameObject>> ChangeMe;  // carried for the scene; nothing reads it
    wf::Ref<GameManager> GM;                        // found in the scene when it starts
    wf::Ref<wf::GameObject> Next;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<ChangePlayer>& t);

private:
    wf::Sequence Change();
    bool fired_ = false;
};
