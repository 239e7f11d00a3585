/*
 * Mirrors the presence of a tagged collider in the volume into one animator bool.
 */
#include "world/AnimationOnStay.h"

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"

void AnimationOnStay::OnTriggerStay(wf::Collider& other) {
    if (other.gameObject().CompareTag(Playertag) && Obj) Obj->SetBool(AnimName, true);
}

void AnimationOnStay::OnTriggerExit(wf::Collider& other) {
    // With two tagged colliders inside, one leaving clears the bool until the next stay callback
    // for the other sets it again.
    if (other.gameObject().CompareTag(Playertag) && Obj) Obj->SetBool(AnimName, false);
}

void AnimationOnStay::Reflect(wf::TypeBuilder<AnimationOnStay>& t) {
    t.field("Obj", &AnimationOnStay::Obj)
        .field("Playertag", &AnimationOnStay::Playertag)
        .field("AnimName", &AnimationOnStay::AnimName);
}
