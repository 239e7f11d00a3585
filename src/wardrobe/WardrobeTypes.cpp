#include "wardrobe/WardrobeTypes.h"

void RegisterWardrobeTypes() {}
