#include "world/WorldTypes.h"

#include "engine/TypeRegistry.h"
#include "world/AssignDestinations.h"
#include "world/Car_AI_Stop.h"
#include "world/ChangeDestination.h"
#include "world/DogWalk.h"
#include "world/Door.h"
#include "world/DoorTrigger.h"
#include "world/DropSchool.h"
#include "world/Elevator.h"
#include "world/Id_Card_Check.h"
#include "world/InsideDoor.h"
#include "world/KitchenTask.h"
#include "world/MainDoor.h"
#include "world/NavMeshTest.h"
#include "world/NextDestination.h"
#include "world/OtherPickTray.h"
#include "world/OutsideDoor.h"
#include "world/PickKids.h"
#include "world/PickMe.h"
#include "world/PickTray.h"
#include "world/PositionStayNext.h"
#include "world/Reference.h"
#include "world/ServeBreakfast.h"
#include "world/WashHands.h"

void RegisterWorldTypes() {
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
}
