#include "world/WorldTypes.h"

#include "engine/TypeRegistry.h"
#include "world/AssignDestinations.h"
#include "world/Car_AI_Stop.h"
#include "world/ChangeDestination.h"
#include "world/DogWalk.h"
#include "world/NavMeshTest.h"
#include "world/NextDestination.h"
#include "world/PositionStayNext.h"

void RegisterWorldTypes() {
    wf::Register<NavMeshTest>("NavMeshTest");
    wf::Register<NextDestination>("NextDestination");
    wf::Register<ChangeDestination>("ChangeDestination");
    wf::Register<AssignDestinations>("AssignDestinations");
    wf::Register<PositionStayNext>("PositionStayNext");
    wf::Register<DogWalk>("DogWalk");
    wf::Register<Car_AI_Stop>("Car_AI_Stop");
}
