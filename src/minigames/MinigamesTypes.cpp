#include "minigames/MinigamesTypes.h"

void RegisterMinigamesTypes() {}
