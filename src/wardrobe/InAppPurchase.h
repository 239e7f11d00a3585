// The character screen. For now only the chosen character, which travels from the character
// screen to the level scene in memory.
#pragma once

#include "engine/Component.h"

class InAppPurchase : public wf::Behaviour {
public:
    // Index of the chosen character (0 or 1) into every per-character array of the game.
    static int ID;

    static void Reflect(wf::TypeBuilder<InAppPurchase>& t);
};
