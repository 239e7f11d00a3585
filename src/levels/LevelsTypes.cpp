#include "levels/LevelsTypes.h"

#include "engine/TypeRegistry.h"
#include "levels/GameManager.h"

void RegisterLevelsTypes() {
    wf::Register<GameManager>("GameManager");
}
