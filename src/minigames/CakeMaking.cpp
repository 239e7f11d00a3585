/*
 * Steps through the cake with count, the 1-based number of the next stage. Making hides the
 * button, shows that stage and starts the wait that brings the button back, so presses cannot
 * overlap.
 */
#include "minigames/CakeMaking.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"

void CakeMaking::Reflect(wf::TypeBuilder<CakeMaking>& t) {
    t.field("GM", &CakeMaking::GM)
        .field("CakeButton", &CakeMaking::CakeButton)
        .field("AnimationObj", &CakeMaking::AnimationObj)
        .field("OneByOneEnables", &CakeMaking::OneByOneEnables)
        .field("count", &CakeMaking::count)
        .op("Making", &CakeMaking::Making);
}

void CakeMaking::Start() {
    if (!GM) GM = gameObject().engine().FindObjectOfType<GameManager>();
    count = 1;
    StartSequence(ButtonLater());
}

wf::Sequence CakeMaking::ButtonLater() {
    co_await wf::Wait(kButtonDelay);
    if (CakeButton) CakeButton->SetActive(true);
}

void CakeMaking::Making() {
    if (CakeButton) CakeButton->SetActive(false);
    // The list is 0-based: the first press shows entry 0 and plays "Cake1". A short list skips the
    // object, but the animation still plays.
    const int stage = count - 1;
    if (stage >= 0 && stage < static_cast<int>(OneByOneEnables.size()) &&
        OneByOneEnables[static_cast<size_t>(stage)])
        OneByOneEnables[static_cast<size_t>(stage)]->SetActive(true);
    if (AnimationObj)
        if (wf::Animator* a = AnimationObj->GetComponent<wf::Animator>())
            a->Play("Cake" + std::to_string(count));
    ++count;
    // After the sixth press count is 7, so the button stays away.
    if (count <= kStages) StartSequence(ButtonLater());
}
