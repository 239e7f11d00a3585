/*
 * Pairs each minigame component class with a string name in the engine's registry, in one flat run
 * of calls without branches. A new component takes two edits here. Its header joins the includes,
 * since the class is used as a template argument, and a Register line for it joins the function.
 */
#include "minigames/MinigamesTypes.h"

#include "engine/TypeRegistry.h"
#include "minigames/BasketBallPlay.h"
#include "minigames/BasketBallTrigger.h"
#include "minigames/BookCollection.h"
#include "minigames/BookStampUI.h"
#include "minigames/CakeMaking.h"
#include "minigames/CatchAndWin.h"
#include "minigames/CatchCheat.h"
#include "minigames/CheatFiller.h"
#include "minigames/CheatingInPaper.h"
#include "minigames/DoTheDance.h"
#include "minigames/FlashPicks.h"
#include "minigames/FootBall.h"
#include "minigames/FruitTest.h"
#include "minigames/GotoChef.h"
#include "minigames/Jumper.h"
#include "minigames/PizzaMaking.h"
#include "minigames/PlayGame.h"
#include "minigames/PrepareTest.h"
#include "minigames/PrizeDistribution.h"
#include "minigames/PrizeTake.h"
#include "minigames/Quiz.h"
#include "minigames/RaceStarter.h"
#include "minigames/RacerJump.h"
#include "minigames/StartTest.h"
#include "minigames/TakePicture.h"
#include "minigames/TargetSweep.h"
#include "minigames/TyreBurst.h"
#include "minigames/Win_Loose.h"
#include "minigames/stopAndCatchCheat.h"

// The component includes are sorted by name while these calls are not, so compare the two lists by
// name rather than by position: there are 29 of each, one header per class.
void RegisterMinigamesTypes() {
    wf::Register<PizzaMaking>("PizzaMaking");
    wf::Register<GotoChef>("GotoChef");
    wf::Register<CakeMaking>("CakeMaking");
    wf::Register<PrizeDistribution>("PrizeDistribution");
    wf::Register<PrizeTake>("PrizeTake");
    wf::Register<BasketBallPlay>("BasketBallPlay");
    wf::Register<BasketBallTrigger>("BasketBallTrigger");
    // The string repeats the class name exactly, underscore included; the same holds for every
    // call here, down to the lower-case start of stopAndCatchCheat.
    wf::Register<Win_Loose>("Win_Loose");
    wf::Register<TargetSweep>("TargetSweep");
    wf::Register<FootBall>("FootBall");
    wf::Register<PlayGame>("PlayGame");
    wf::Register<DoTheDance>("DoTheDance");
    wf::Register<TakePicture>("TakePicture");
    wf::Register<BookCollection>("BookCollection");
    wf::Register<BookStampUI>("BookStampUI");
    wf::Register<FlashPicks>("FlashPicks");
    wf::Register<Quiz>("Quiz");
    wf::Register<FruitTest>("FruitTest");
    wf::Register<PrepareTest>("PrepareTest");
    wf::Register<StartTest>("StartTest");
    wf::Register<CheatingInPaper>("CheatingInPaper");
    wf::Register<CatchCheat>("CatchCheat");
    wf::Register<stopAndCatchCheat>("stopAndCatchCheat");
    wf::Register<CheatFiller>("CheatFiller");
    wf::Register<CatchAndWin>("CatchAndWin");
    wf::Register<RaceStarter>("RaceStarter");
    wf::Register<RacerJump>("RacerJump");
    wf::Register<Jumper>("Jumper");
    wf::Register<TyreBurst>("TyreBurst");
}
