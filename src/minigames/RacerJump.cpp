/*
 * Slows the animator found on or below this object once, in Start; the two race callbacks have
 * empty bodies.
 */
#include "minigames/RacerJump.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

void RacerJump::Reflect(wf::TypeBuilder<RacerJump>& t) {
    t.field("run", &RacerJump::run).field("speed", &RacerJump::speed);
    t.op("RaceStarted", &RacerJump::RaceStarted).op("RaceEnd", &RacerJump::RaceEnd);
}

void RacerJump::Start() {
    if (auto* animator = GetComponentInChildren<wf::Animator>(true))
        animator->speed = kAnimationSpeed;
}
