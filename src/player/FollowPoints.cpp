/*
 * Works once, at start: the object becomes a child of the chosen character and is moved onto her
 * position, or stays put if there is none.
 */
#include "player/FollowPoints.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"

void FollowPoints::Reflect(wf::TypeBuilder<FollowPoints>& t) {
    t.field("GM", &FollowPoints::GM);
}

void FollowPoints::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    wf::GameObject* girl = GM ? GM->ChosenCharacter() : nullptr;
    if (!girl) return;
    gameObject().SetParent(girl);
    transform().SetPosition(girl->transform().position());
}
