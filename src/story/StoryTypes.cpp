#include "story/StoryTypes.h"

#include "engine/TypeRegistry.h"
#include "story/Cutscene.h"
#include "story/TimersManager.h"

void RegisterStoryTypes() {
    wf::Register<Tessaly::Utilities::Timer::TimersManager>("TimersManager");
    wf::Register<Tessaly::Cutscene>("Cutscene");
}
