// A level's conversations, kept with the level's own content: when the level's content comes up
// they are handed to the scene's dialogue box as the talks of that level, so the box needs no
// entry of its own for every level.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "story/ChatBox.h"

class LevelTalks : public wf::Behaviour {
public:
    int Level = -1;  // the level whose talks these are
    std::vector<ChatBox::LevelTalk> talk;
    bool InCar = false;  // the level's talk is held in the car: the box is told so

    void Awake() override;

    static void Reflect(wf::TypeBuilder<LevelTalks>& t);
};
