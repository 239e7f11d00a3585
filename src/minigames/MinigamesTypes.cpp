#include "minigames/MinigamesTypes.h"

#include "engine/TypeRegistry.h"
#include "minigames/BasketBallPlay.h"
#include "minigames/BasketBallTrigger.h"
#include "minigames/DoTheDance.h"
#include "minigames/FootBall.h"
#include "minigames/PlayGame.h"
#include "minigames/TargetSweep.h"
#include "minigames/Win_Loose.h"

void RegisterMinigamesTypes() {
    wf::Register<BasketBallPlay>("BasketBallPlay");
    wf::Register<BasketBallTrigger>("BasketBallTrigger");
    wf::Register<Win_Loose>("Win_Loose");
    wf::Register<TargetSweep>("TargetSweep");
    wf::Register<FootBall>("FootBall");
    wf::Register<PlayGame>("PlayGame");
    wf::Register<DoTheDance>("DoTheDance");
}
