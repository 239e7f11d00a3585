// Static access to the stored progress keys that are read in several places.
#pragma once

#include <string>

class PlayerData {
public:
    // 1 once the introductory story has ended or been skipped.
    static int Introduction();
    static void SetIntroduction(int value);
    // Name of the key that holds the highest unlocked level.
    static const std::string Levels;
};
