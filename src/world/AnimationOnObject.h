// A volume that sets one animator bool (a fridge door opening, a character turning to wave)
// when a collider with PlayerTag enters, switches objects on and off, and optionally switches a
// second pair of lists LateTime seconds later. It fires on every entry, and once more at start
// with atStart; every firing runs its own late switch. Nothing happens on exit.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Collider;
class Animator;
}  // namespace wf

class AnimationOnObject : public wf::Behaviour {
public:
    wf::Ref<wf::Animator> Obj;  // driven; its object is the one placed and stopped
    std::string PlayerTag;
    std::string AnimName;  // the bool to set
    bool type = false;     // the value it is set to
    bool atStart = false;
    bool NavOff = false;                     // on entry, also stop Obj's agent and walker
    wf::Ref<wf::GameObject> PlayerPosition;  // if set, Obj's object is shown there at start
    std::vector<wf::Ref<wf::GameObject>> EnableObjects;
    std::vector<wf::Ref<wf::GameObject>> DisableObjects;
    std::vector<wf::Ref<wf::GameObject>> LateEnableObjects;
    std::vector<wf::Ref<wf::GameObject>> LateDisableObjects;
    float LateTime = 0;  // 0 or less: no late switch

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    void Enables();
    void Disables();
    void LateEnables();
    void LateDisables();

    static void Reflect(wf::TypeBuilder<AnimationOnObject>& t);

private:
    void Fire(bool stopWalker);
    wf::Sequence LateSwitch();
};
