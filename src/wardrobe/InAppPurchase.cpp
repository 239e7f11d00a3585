#include "wardrobe/InAppPurchase.h"

int InAppPurchase::ID = 0;

void InAppPurchase::Reflect(wf::TypeBuilder<InAppPurchase>& t) {
    t.staticField("ID", &InAppPurchase::ID);
    wf::TypeRegistry::AddStaticReset([] { ID = 0; });
}
