// Small helpers shared by the seats and the scene triggers: a character's animator may sit on
// its object or on a child (the figure), and a walking character is stopped by switching off
// its navigation agent and its route walker.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace wf {
class GameObject;
class Animator;
}  // namespace wf

namespace seating {

wf::Animator* AnimatorOf(wf::GameObject& character);
void SetBool(wf::GameObject& character, std::string_view name, bool value);
void Play(wf::GameObject& character, const std::string& state);
// World position and rotation of `pose`.
void PlaceAt(wf::GameObject& character, const wf::GameObject& pose);
void StopWalker(wf::GameObject& character);
void SetAllActive(const std::vector<wf::Ref<wf::GameObject>>& objects, bool active);

}  // namespace seating
