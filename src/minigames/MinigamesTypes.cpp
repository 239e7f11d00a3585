#include "minigames/MinigamesTypes.h"

#include "engine/TypeRegistry.h"
#include "minigames/BookCollection.h"
#include "minigames/BookStampUI.h"
#include "minigames/CakeMaking.h"
#include "minigames/FlashPicks.h"
#include "minigames/GotoChef.h"
#include "minigames/PizzaMaking.h"
#include "minigames/PrizeDistribution.h"
#include "minigames/PrizeTake.h"
#include "minigames/TakePicture.h"

void RegisterMinigamesTypes() {
    wf::Register<PizzaMaking>("PizzaMaking");
    wf::Register<GotoChef>("GotoChef");
    wf::Register<CakeMaking>("CakeMaking");
    wf::Register<PrizeDistribution>("PrizeDistribution");
    wf::Register<PrizeTake>("PrizeTake");
    wf::Register<TakePicture>("TakePicture");
    wf::Register<BookCollection>("BookCollection");
    wf::Register<BookStampUI>("BookStampUI");
    wf::Register<FlashPicks>("FlashPicks");
}
