/*
 * Binds each level component class to a text name in the engine's type registry; the names are
 * separate string literals, so renaming a class does not change the name it is registered under.
 */
#include "levels/LevelsTypes.h"

#include "engine/TypeRegistry.h"
#include "levels/Checkpoint.h"
#include "levels/GameManager.h"
#include "levels/LevelFinisher.h"
#include "levels/LevelTalks.h"
#include "levels/OnBording.h"
#include "levels/Success.h"
#include "levels/Tutorial.h"
#include "levels/WinStatement.h"

void RegisterLevelsTypes() {
    wf::Register<GameManager>("GameManager");
    wf::Register<LevelFinisher>("LevelFinisher");
    wf::Register<Success>("Success");
    wf::Register<Checkpoint>("Checkpoint");
    wf::Register<WinStatement>("WinStatement");
    wf::Register<Tutorial>("Tutorial");
    wf::Register<OnBording>("OnBording");
    wf::Register<LevelTalks>("LevelTalks");
}
