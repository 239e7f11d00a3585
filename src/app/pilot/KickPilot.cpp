/*
 * Runs a small timer over repeated Act calls: offeredSince_ is -1 while no kick is offered, else
 * the level time the offer was first seen. A successful click resets it, so the next hint gets its
 * own reading time.
 */
#include "app/pilot/KickPilot.h"

#include "engine/Engine.h"
#include "engine/Text.h"
#include "minigames/FootBall.h"

namespace wf {

bool KickPilot::Act(PilotContext& ctx) {
    FootBall* ball = ctx.InLevel<FootBall>();
    if (!ball || !ball->KickControls || !ball->KickControls->activeInHierarchy()) {
        offeredSince_ = -1;
        return false;
    }
    ctx.Stick(0, 0);
    const double now = ctx.levelTime();
    if (offeredSince_ < 0) offeredSince_ = now;
    if (now - offeredSince_ < kReadSeconds || !ctx.pilot.Looking()) return true;
    const std::string hint = ball->Ins ? ball->Ins->text : "";
    // "Daughter" is tested first and wins if both appear; with neither, nothing is pressed and the
    // hint is read again next call.
    const char* kick = hint.find("Daughter") != std::string::npos ? "FootBall.FatherToDaughter"
                       : hint.find("Son") != std::string::npos    ? "FootBall.FatherToSon"
                                                                  : nullptr;
    if (kick && ctx.ClickOp(kick)) {
        offeredSince_ = -1;
        ctx.pilot.SetTask(std::string("football: ") + kick);
    }
    return true;
}

}  // namespace wf
