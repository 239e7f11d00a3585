// Holds an animator bool true while a collider tagged Playertag stands in the volume (a
// cupboard that stays open while she is at it), false again when it leaves.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class Collider;
class Animator;
}  // namespace wf

class AnimationOnStay : public wf::Behaviour {
public:
    wf::Ref<wf::Animator> Obj;
    std::string Playertag;
    std::string AnimName;

    void OnTriggerStay(wf::Collider& other) override;
    void OnTriggerExit(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<AnimationOnStay>& t);
};
