#include "world/WorldTypes.h"

#include "engine/TypeRegistry.h"
#include "world/AnimationOnObject.h"
#include "world/AnimationOnStay.h"
#include "world/AnotherScene.h"
#include "world/AssignDestinations.h"
#include "world/Bathroom.h"
#include "world/Car_AI_Stop.h"
#include "world/ChairBack.h"
#include "world/ChangeDestination.h"
#include "world/ChangePosition.h"
#include "world/CloseObject.h"
#include "world/DogWalk.h"
#include "world/HideMe.h"
#include "world/NavMeshTest.h"
#include "world/NextDestination.h"
#include "world/OnOff.h"
#include "world/PersonSit.h"
#include "world/PositionStayNext.h"
#include "world/Rotation_Change.h"
#include "world/ShutterTrigger.h"
#include "world/SitHere.h"
#include "world/SitOnPosition.h"
#include "world/SitPlayer.h"
#include "world/SitWithChair.h"
#include "world/TriggerOff.h"
#include "world/TrueButtonEnable.h"
#include "world/on_off_items.h"

void RegisterWorldTypes() {
    wf::Register<NavMeshTest>("NavMeshTest");
    wf::Register<NextDestination>("NextDestination");
    wf::Register<ChangeDestination>("ChangeDestination");
    wf::Register<AssignDestinations>("AssignDestinations");
    wf::Register<PositionStayNext>("PositionStayNext");
    wf::Register<DogWalk>("DogWalk");
    wf::Register<Car_AI_Stop>("Car_AI_Stop");
    wf::Register<SitWithChair>("SitWithChair");
    wf::Register<ChairBack>("ChairBack");
    wf::Register<SitOnPosition>("SitOnPosition");
    wf::Register<SitHere>("SitHere");
    wf::Register<PersonSit>("PersonSit");
    wf::Register<SitPlayer>("SitPlayer");
    wf::Register<AnimationOnObject>("AnimationOnObject");
    wf::Register<AnimationOnStay>("AnimationOnStay");
    wf::Register<ShutterTrigger>("ShutterTrigger");
    wf::Register<AnotherScene>("AnotherScene");
    wf::Register<ChangePosition>("ChangePosition");
    wf::Register<Bathroom>("Bathroom");
    wf::Register<Rotation_Change>("Rotation_Change");
    wf::Register<on_off_items>("on_off_items");
    wf::Register<CloseObject>("CloseObject");
    wf::Register<TriggerOff>("TriggerOff");
    wf::Register<HideMe>("HideMe");
    wf::Register<OnOff>("OnOff");
    wf::Register<TrueButtonEnable>("TrueButtonEnable");
}
