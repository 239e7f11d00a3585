#include "world/WorldTypes.h"

void RegisterWorldTypes() {}
