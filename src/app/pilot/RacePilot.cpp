/*
 * Works out the stage of the race afresh on each Act call: no race, waiting at the start line,
 * running, or past the finish. Only jumped_ and jumpFrames_ carry over between calls, the first
 * until no RaceStarter is found.
 */
#include "app/pilot/RacePilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "levels/LevelFinisher.h"
#include "minigames/Jumper.h"
#include "minigames/RaceStarter.h"
#include "player/PlayerMove.h"

namespace wf {
namespace {

// Measured in the collider's own space, so a turned or scaled zone still fits. Height is ignored.
bool Inside(const BoxCollider& box, const vec3& world) {
    const vec3 local = box.transform().InverseTransformPoint(world) - box.center;
    const vec3 half = box.size * 0.5f;
    return std::abs(local.x) <= half.x && std::abs(local.z) <= half.z;
}

}  // namespace

bool RacePilot::Act(PilotContext& ctx) {
    RaceStarter* starter = ctx.InLevel<RaceStarter>();
    if (!starter) {
        jumped_.clear();
        return false;
    }
    // In the start box: wait for the start and press it.
    if (starter->StartLine && starter->StartLine->activeInHierarchy()) {
        ctx.Stick(0, 0);
        ctx.pilot.SetTask("race: waiting for the start");
        if (ctx.pilot.Looking()) ctx.ClickOp("RaceStarter.LetsRun");
        return true;
    }
    GameObject* girl = ctx.Girl();
    const PlayerMove* move = girl ? girl->GetComponent<PlayerMove>() : nullptr;
    GameObject* track = starter->gameObject().parent();
    if (!move || !move->enabled() || !track) return false;
    LevelFinisher* finish = track->GetComponentInChildren<LevelFinisher>();
    if (!finish) {
        // Over the line: she stops there and waits for the result.
        ctx.Stick(0, 0);
        // With no finisher left, a hurdle already jumped is the sign that she ran this race.
        return !jumped_.empty();
    }

    // Down the lane to the line; the hurdles stand across it, so no walking round them.
    const StickPilot::Steer steer = StickPilot::Towards(*girl, finish->transform().position());
    ctx.Walk(steer);
    ctx.pilot.SetTask("race: running to " + finish->gameObject().Path());

    const vec3 at = girl->transform().position();
    // Counted down before the loop below, so a jump begun in this call keeps its full count: set
    // to 6 now, the button is let go on the sixth later call that gets here.
    if (jumpFrames_ > 0 && --jumpFrames_ == 0) ctx.Hold("Jump", false);
    for (Jumper* hurdle : track->GetComponentsInChildren<Jumper>()) {
        GameObject& o = hurdle->gameObject();
        const auto* zone = o.GetComponent<BoxCollider>();
        if (!zone ||
            std::find(jumped_.begin(), jumped_.end(), Ref<GameObject>(&o)) != jumped_.end())
            continue;
        const vec3 middle = PilotContext::Centre(*zone);
        // The dot product is how far the zone's middle still lies ahead along a unit heading: 2.5
        // waits, 0.9 jumps, and so does a negative value once she is past the middle.
        if (!Inside(*zone, at) || glm::dot(middle - at, steer.heading) > kTakeOff) continue;
        // Remembered at take-off, or the following frames inside the zone would start the jump
        // again.
        jumped_.push_back(&o);
        ctx.pilot.SetTask("race: jumping " + o.Path());
        ctx.Hold("Jump", true);
        jumpFrames_ = kJumpFrames;
    }
    return true;
}

}  // namespace wf
