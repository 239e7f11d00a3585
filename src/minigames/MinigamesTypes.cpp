#include "minigames/MinigamesTypes.h"

#include "engine/TypeRegistry.h"
#include "minigames/BasketBallPlay.h"
#include "minigames/BasketBallTrigger.h"
#include "minigames/BookCollection.h"
#include "minigames/BookStampUI.h"
#include "minigames/CakeMaking.h"
#include "minigames/DoTheDance.h"
#include "minigames/FlashPicks.h"
#include "minigames/FootBall.h"
#include "minigames/GotoChef.h"
#include "minigames/PizzaMaking.h"
#include "minigames/PlayGame.h"
#include "minigames/PrizeDistribution.h"
#include "minigames/PrizeTake.h"
#include "minigames/TakePicture.h"
#include "minigames/TargetSweep.h"
#include "minigames/Win_Loose.h"

void RegisterMinigamesTypes() {
    wf::Register<PizzaMaking>("PizzaMaking");
    wf::Register<GotoChef>("GotoChef");
    wf::Register<CakeMaking>("CakeMaking");
    wf::Register<PrizeDistribution>("PrizeDistribution");
    wf::Register<PrizeTake>("PrizeTake");
    wf::Register<BasketBallPlay>("BasketBallPlay");
    wf::Register<BasketBallTrigger>("BasketBallTrigger");
    wf::Register<Win_Loose>("Win_Loose");
    wf::Register<TargetSweep>("TargetSweep");
    wf::Register<FootBall>("FootBall");
    wf::Register<PlayGame>("PlayGame");
    wf::Register<DoTheDance>("DoTheDance");
    wf::Register<TakePicture>("TakePicture");
    wf::Register<BookCollection>("BookCollection");
    wf::Register<BookStampUI>("BookStampUI");
    wf::Register<FlashPicks>("FlashPicks");
}
