// The finish line of a route or a race: the player crossing it wins the level after a short
// wait, an opponent crossing it first loses it. Only the first crossing counts.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

class GameManager;

class LevelFinisher : public wf::Behaviour {
public:
    float WinDelay = 0;       // seconds between crossing the line and the win
    wf::Ref<GameManager> GM;  // found in the scene when the line starts
    bool CarFinish = false;   // crossed by car: the car is braked and the dashboard hidden

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<LevelFinisher>& t);

private:
    wf::Sequence FinishWait();
    bool crossed_ = false;
};
