#include "minigames/MinigamesTypes.h"

#include "engine/TypeRegistry.h"
#include "minigames/BookCollection.h"
#include "minigames/BookStampUI.h"
#include "minigames/FlashPicks.h"
#include "minigames/TakePicture.h"

void RegisterMinigamesTypes() {
    wf::Register<TakePicture>("TakePicture");
    wf::Register<BookCollection>("BookCollection");
    wf::Register<BookStampUI>("BookStampUI");
    wf::Register<FlashPicks>("FlashPicks");
}
