// Small helpers the world's trigger pieces share: switching object lists and finding a
// character's animator.
#pragma once

#include <vector>

#include "engine/Object.h"

namespace wf {
class Animator;
class GameObject;
}  // namespace wf

namespace scene_switch {

// Activates (or deactivates) every object of the list that still exists.
void SetAll(const std::vector<wf::Ref<wf::GameObject>>& objects, bool on);

// The animator on the character's own object, else the first below it (the model).
wf::Animator* CharacterAnimator(const wf::GameObject& character);

}  // namespace scene_switch
