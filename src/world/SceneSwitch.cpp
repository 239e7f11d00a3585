/*
 * Holds no state: both functions work on their arguments alone, skipping empty list entries and
 * returning a null animator when neither search finds one.
 */
#include "world/SceneSwitch.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace scene_switch {

void SetAll(const std::vector<wf::Ref<wf::GameObject>>& objects, bool on) {
    for (const auto& o : objects)
        if (o) o->SetActive(on);
}

wf::Animator* CharacterAnimator(const wf::GameObject& character) {
    if (auto* own = character.GetComponent<wf::Animator>()) return own;
    return character.GetComponentInChildren<wf::Animator>(true);
}

}  // namespace scene_switch
