/*
 * Ties each component class included here to a string name in the engine's type registry, in a
 * single function without state or conditions. The component headers are included because each
 * registration names its class as a template argument. Each of them has one matching line in the
 * function.
 */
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
#include "world/Door.h"
#include "world/DoorTrigger.h"
#include "world/DropSchool.h"
#include "world/Elevator.h"
#include "world/HideMe.h"
#include "world/Id_Card_Check.h"
#include "world/InsideDoor.h"
#include "world/KitchenTask.h"
#include "world/MainDoor.h"
#include "world/NavMeshTest.h"
#include "world/NextDestination.h"
#include "world/OnOff.h"
#include "world/OtherPickTray.h"
#include "world/OutsideDoor.h"
#include "world/PersonSit.h"
#include "world/PickKids.h"
#include "world/PickMe.h"
#include "world/PickTray.h"
#include "world/PositionStayNext.h"
#include "world/Reference.h"
#include "world/Rotation_Change.h"
#include "world/ServeBreakfast.h"
#include "world/ShutterTrigger.h"
#include "world/SitHere.h"
#include "world/SitOnPosition.h"
#include "world/SitPlayer.h"
#include "world/SitWithChair.h"
#include "world/TriggerOff.h"
#include "world/TrueButtonEnable.h"
#include "world/WashHands.h"
#include "world/on_off_items.h"

// A new component needs two edits here, its include and its line. Each string is spelled exactly
// like its class. The compiler does not compare the two, so a typo or a one-sided rename would
// build and register the type under another name.
void RegisterWorldTypes() {
    // The route walker that other types work with: PositionStayNext gives it a destination and
    // enables it, and seating::StopWalker disables it.
    wf::Register<NavMeshTest>("NavMeshTest");
    wf::Register<NextDestination>("NextDestination");
    wf::Register<ChangeDestination>("ChangeDestination");
    wf::Register<AssignDestinations>("AssignDestinations");
    wf::Register<PositionStayNext>("PositionStayNext");
    wf::Register<DogWalk>("DogWalk");
    wf::Register<Car_AI_Stop>("Car_AI_Stop");
    wf::Register<Door>("Door");
    wf::Register<DoorTrigger>("DoorTrigger");
    wf::Register<OutsideDoor>("OutsideDoor");
    wf::Register<InsideDoor>("InsideDoor");
    wf::Register<MainDoor>("MainDoor");
    wf::Register<Elevator>("Elevator");
    // Has no fields or callbacks of its own; being found on an object is its whole use.
    wf::Register<Reference>("Reference");
    wf::Register<KitchenTask>("KitchenTask");
    wf::Register<PickTray>("PickTray");
    wf::Register<OtherPickTray>("OtherPickTray");
    wf::Register<ServeBreakfast>("ServeBreakfast");
    wf::Register<WashHands>("WashHands");
    wf::Register<Id_Card_Check>("Id_Card_Check");
    wf::Register<PickKids>("PickKids");
    wf::Register<DropSchool>("DropSchool");
    wf::Register<PickMe>("PickMe");
    wf::Register<SitWithChair>("SitWithChair");
    // Used together with SitWithChair, which looks for this component on its Chair and enables it
    // to slide the chair.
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
    // A different type from OnOff below, despite the similar name.
    wf::Register<on_off_items>("on_off_items");
    wf::Register<CloseObject>("CloseObject");
    // Its Reflect adds no fields or operations, so there is nothing to set up on it.
    wf::Register<TriggerOff>("TriggerOff");
    wf::Register<HideMe>("HideMe");
    wf::Register<OnOff>("OnOff");
    wf::Register<TrueButtonEnable>("TrueButtonEnable");
}
