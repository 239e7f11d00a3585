// Attaches its object to the chosen character when it starts, so it moves with her.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class GameManager;

class FollowPoints : public wf::Behaviour {
public:
    wf::Ref<GameManager> GM;  // found in the scene when it starts

    void Start() override;

    static void Reflect(wf::TypeBuilder<FollowPoints>& t);
};
