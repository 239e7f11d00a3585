#include "wardrobe/WardrobeTypes.h"

#include "engine/TypeRegistry.h"
#include "wardrobe/InAppPurchase.h"

void RegisterWardrobeTypes() {
    wf::Register<InAppPurchase>("InAppPurchase");
}
