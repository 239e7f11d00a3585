// The volume at the court's free-throw spot: the girl stepping into it sets up a throw.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class GameManager;
class BasketBallPlay;

class BasketBallTrigger : public wf::Behaviour {
public:
    wf::Ref<GameManager> GM;
    wf::Ref<BasketBallPlay> BBP;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<BasketBallTrigger>& t);
};
