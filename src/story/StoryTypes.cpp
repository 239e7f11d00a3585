/*
 * Pairs each component class of this folder with the string name the type registry knows it by.
 */
#include "story/StoryTypes.h"

#include "engine/TypeRegistry.h"
#include "story/AddCutScene.h"
#include "story/ChatBox.h"
#include "story/CutScene1.h"
#include "story/CutSceneManager.h"
#include "story/CutScenes.h"
#include "story/Cutscene.h"
#include "story/EyeCutScene.h"
#include "story/HalfCamView.h"
#include "story/SkipCutScene.h"
#include "story/T_Text.h"
#include "story/TimersManager.h"
#include "story/UpdatedCutScene.h"
#include "story/UseEyeCut.h"
#include "story/textOff.h"

void RegisterStoryTypes() {
    // The names leave out namespaces, so Tessaly::Cutscene is plain "Cutscene". Several differ by
    // little more than case or an ending (Cutscene, CutScenes, CutScene1), so check both halves of
    // a line when adding one. Timer and TimedCallback are absent because they are plain classes,
    // not components.
    wf::Register<Tessaly::Utilities::Timer::TimersManager>("TimersManager");
    wf::Register<Tessaly::Cutscene>("Cutscene");
    wf::Register<ChatBox>("ChatBox");
    wf::Register<SkipCutScene>("SkipCutScene");
    wf::Register<CutSceneManager>("CutSceneManager");
    wf::Register<UpdatedCutScene>("UpdatedCutScene");
    wf::Register<AddCutScene>("AddCutScene");
    wf::Register<CutScenes>("CutScenes");
    wf::Register<CutScene1>("CutScene1");
    wf::Register<EyeCutScene>("EyeCutScene");
    wf::Register<UseEyeCut>("UseEyeCut");
    wf::Register<HalfCamView>("HalfCamView");
    wf::Register<T_Text>("T_Text");
    wf::Register<textOff>("textOff");
}
