/*
 * Compares, on each Act call, whether the teacher is watching with the exam's ff flag, and clicks
 * only when the two disagree. Without an active exam under the CheatingCanvas it returns false and
 * touches nothing.
 */
#include "app/pilot/CheatPilot.h"

#include "engine/GameObject.h"
#include "levels/GameManager.h"
#include "minigames/CheatingInPaper.h"
#include "minigames/stopAndCatchCheat.h"

namespace wf {
namespace {

// The teacher has stopped somewhere and shows her warning or looks down the room.
bool Watched(PilotContext& ctx) {
    for (GameObject* root : ctx.LevelRoots())
        for (stopAndCatchCheat* stop : root->GetComponentsInChildren<stopAndCatchCheat>())
            if ((stop->Alert && stop->Alert->activeInHierarchy()) ||
                (stop->Range && stop->Range->activeInHierarchy()))
                return true;
    return false;
}

}  // namespace

bool CheatPilot::Act(PilotContext& ctx) {
    GameManager* gm = GameManager::Instance;
    GameObject* canvas = gm ? gm->CheatingCanvas.get() : nullptr;
    CheatingInPaper* exam = canvas ? canvas->GetComponentInChildren<CheatingInPaper>() : nullptr;
    if (!exam || !exam->isActiveAndEnabled()) return false;
    ctx.Stick(0, 0);
    // No click is tried on such a call, but the exam is still on, so the result stays true.
    if (!ctx.pilot.Looking()) return true;
    const bool watched = Watched(ctx);
    // The task text changes only when the click succeeds; otherwise the same choice comes up again
    // on the next call.
    if (watched && exam->ff) {
        if (ctx.ClickOp("CheatingInPaper.ComeBackOnSeat")) ctx.pilot.SetTask("exam: sat back");
    } else if (!watched && !exam->ff) {
        if (ctx.ClickOp("CheatingInPaper.GoAndCheat")) ctx.pilot.SetTask("exam: copying");
    }
    return true;
}

}  // namespace wf
