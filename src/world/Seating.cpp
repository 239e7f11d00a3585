/*
 * Offers the steps of seating a character as stateless calls that tolerate gaps: a figure without
 * an animator, agent or walker is simply left as it is, so callers need not check for these parts
 * first. SetBool and Play both go through AnimatorOf and therefore reach the same animator.
 */
#include "world/Seating.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "world/NavMeshTest.h"

namespace seating {

wf::Animator* AnimatorOf(wf::GameObject& character) {
    if (auto* a = character.GetComponent<wf::Animator>()) return a;
    return character.GetComponentInChildren<wf::Animator>(true);
}

void SetBool(wf::GameObject& character, std::string_view name, bool value) {
    if (wf::Animator* a = AnimatorOf(character)) a->SetBool(name, value);
}

void Play(wf::GameObject& character, const std::string& state) {
    if (wf::Animator* a = AnimatorOf(character)) a->Play(state);
}

void PlaceAt(wf::GameObject& character, const wf::GameObject& pose) {
    const wf::Transform& at = pose.transform();
    // Copied once: the character does not follow if the pose object moves later.
    character.transform().SetPositionAndRotation(at.position(), at.rotation());
}

void StopWalker(wf::GameObject& character) {
    // Both components are disabled, not removed, so the character can be sent walking again.
    if (auto* agent = character.GetComponent<wf::NavMeshAgent>()) agent->SetEnabled(false);
    if (auto* walker = character.GetComponent<NavMeshTest>()) walker->SetEnabled(false);
}

void SetAllActive(const std::vector<wf::Ref<wf::GameObject>>& objects, bool active) {
    for (const auto& o : objects)
        if (o) o->SetActive(active);
}

}  // namespace seating
