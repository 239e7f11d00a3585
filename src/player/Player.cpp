/*
 * Measures its own distance to both watched characters every frame and reports a catch by raising
 * a flag on the level controller. It never lowers the flag, so stepping away again does not undo
 * it.
 */
#include "player/Player.h"

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"

void Player::Reflect(wf::TypeBuilder<Player>& t) {
    t.field("Boy", &Player::Boy)
        .field("Girl", &Player::Girl)
        .field("distanceBoy", &Player::distanceBoy)
        .field("distanceGirl", &Player::distanceGirl)
        .field("GM", &Player::GM);
}

void Player::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void Player::Update() {
    const wf::vec3 here = transform().position();
    // A watched character that is missing keeps its last distance.
    if (Boy) distanceBoy = glm::distance(here, Boy->transform().position());
    if (Girl) distanceGirl = glm::distance(here, Girl->transform().position());
    // The reference checks matter because distances start at 0, below the limit of 2: an
    // unassigned character would otherwise count as a catch at once.
    const bool near =
        (Boy && distanceBoy < kCaughtDistance) || (Girl && distanceGirl < kCaughtDistance);
    if (near && GM) GM->LevelFail = true;
}
