/*
 * Plays the basketball throws by clicking the game's own buttons. Act looks for the court whose
 * throw spot holds the girl, keeps it in court_, and from then on centres the stick and clicks at
 * most one button per call. It returns false while there is no active court.
 */
#include "app/ThrowPilot.h"

#include <cmath>

#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "minigames/BasketBallPlay.h"
#include "minigames/BasketBallTrigger.h"
#include "minigames/TargetSweep.h"

namespace wf {

namespace {

// The point is taken into the box's own space, so a turned or scaled box needs no special care.
// The faces count as inside.
bool Inside(const BoxCollider& box, const vec3& world) {
    const vec3 local = box.transform().InverseTransformPoint(world) - box.center;
    const vec3 half = box.size * 0.5f;
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y &&
           std::abs(local.z) <= half.z;
}

// The court whose throw spot the girl stands on, if any.
BasketBallPlay* CourtUnder(PilotContext& ctx, const GameObject& girl) {
    std::vector<BasketBallTrigger*> spots;
    for (GameObject* root : ctx.LevelRoots())
        for (BasketBallTrigger* spot : root->GetComponentsInChildren<BasketBallTrigger>())
            spots.push_back(spot);
    for (BasketBallTrigger* spot : spots) {
        if (!spot->gameObject().activeInHierarchy() || !spot->BBP) continue;
        const auto* box = spot->GetComponent<BoxCollider>();
        if (box && Inside(*box, girl.transform().position() + vec3(0, 0.5f, 0)))
            return spot->BBP.get();
    }
    return nullptr;
}

}  // namespace

bool ThrowPilot::Act(PilotContext& ctx) {
    GameObject* girl = ctx.Girl();
    // The search runs only while no court is held and the pilot is looking.
    if (!court_ && girl && ctx.pilot.Looking()) court_ = CourtUnder(ctx, *girl);
    BasketBallPlay* court = court_.get();
    if (!court || !court->gameObject().activeInHierarchy()) return false;

    ctx.Stick(0, 0);
    for (Button* b : ctx.Offered()) {
        if (PilotContext::Bound(*b, "BasketBallPlay.ThrowSpeedAdjustment")) {
            ctx.Click(*b);
            return true;
        }
        if (!PilotContext::Bound(*b, "BasketBallPlay.ThrowDirectionAdjustment")) continue;
        const TargetSweep* sweep =
            court->target ? court->target->GetComponent<TargetSweep>() : nullptr;
        // With no sweep to read, the aim is fixed at once; otherwise the click waits for an offset
        // within 0.05 of the middle.
        if (!sweep || std::abs(sweep->offset) < kAimWindow) ctx.Click(*b);
        return true;
    }
    // Between throws she waits on the spot: the game brings the next throw.
    return true;
}

}  // namespace wf
