// The progress writer: sits on the level controller's object, which calls it after a level has
// been won or skipped.
#pragma once

#include <string>

#include "engine/Component.h"

class CLProgress : public wf::Behaviour {
public:
    // Stores the level after `currentLevel` under `key` and raises "SavedLevel" to it, never
    // lowering it (replaying an old level keeps the later levels open).
    void UpdateLevel(std::string key, int currentLevel);

    static void Reflect(wf::TypeBuilder<CLProgress>& t);
};
