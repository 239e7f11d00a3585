#include "story/StoryTypes.h"

#include "engine/TypeRegistry.h"
#include "story/Cutscene.h"
#include "story/EyeCutScene.h"
#include "story/HalfCamView.h"
#include "story/T_Text.h"
#include "story/TimersManager.h"
#include "story/UseEyeCut.h"
#include "story/textOff.h"

void RegisterStoryTypes() {
    wf::Register<Tessaly::Utilities::Timer::TimersManager>("TimersManager");
    wf::Register<Tessaly::Cutscene>("Cutscene");
    wf::Register<EyeCutScene>("EyeCutScene");
    wf::Register<UseEyeCut>("UseEyeCut");
    wf::Register<HalfCamView>("HalfCamView");
    wf::Register<T_Text>("T_Text");
    wf::Register<textOff>("textOff");
}
