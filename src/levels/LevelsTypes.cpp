#include "levels/LevelsTypes.h"

void RegisterLevelsTypes() {}
