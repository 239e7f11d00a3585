/*
 * Turns elapsed frame time into a position between two points. Each update first checks the
 * animator's state, then advances a looping phase and derives both the offset and the world
 * position from it.
 */
#include "minigames/TargetSweep.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

void TargetSweep::Reflect(wf::TypeBuilder<TargetSweep>& t) {
    t.field("From", &TargetSweep::From)
        .field("To", &TargetSweep::To)
        .field("phase", &TargetSweep::phase)
        .field("offset", &TargetSweep::offset);
}

void TargetSweep::Update() {
    auto* animator = GetComponent<wf::Animator>();
    if (!animator || !animator->enabled() || !animator->IsInState("TargetMove")) return;
    const wf::AnimationClip* clip = animator->currentClip();
    // A missing or zero-length clip counts as 1 s, which keeps the division below defined.
    const float length = clip && clip->length > 0 ? clip->length : 1;
    // With a 2 s clip at speed 1, a 0.1 s frame adds 0.05, so 1.98 wraps to 0.03.
    phase = std::fmod(phase + wf::Time::deltaTime() * animator->speed / length, 2.0f);
    Place();
}

void TargetSweep::Place() {
    // Above 1 the marker is on its way back: phase 1.5 gives along 0.5 and offset 0.
    const float along = phase <= 1 ? phase : 2 - phase;
    offset = 2 * along - 1;
    transform().SetPosition(From + (To - From) * along);
}
