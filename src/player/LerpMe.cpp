/*
 * Entering the trigger only sets a flag; the turning happens in later updates, each closing a
 * fraction of the remaining angle, so it slows as it nears the goal.
 */
#include "player/LerpMe.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"

void LerpMe::Reflect(wf::TypeBuilder<LerpMe>& t) {
    t.field("LerpPos", &LerpMe::LerpPos)
        .field("Move", &LerpMe::Move)
        .field("Player", &LerpMe::Player)
        .field("GM", &LerpMe::GM);
}

void LerpMe::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    if (GM) Player = GM->ChosenCharacter();
}

void LerpMe::OnTriggerEnter(wf::Collider& other) {
    if (Player && &other.gameObject() == Player.get()) Move = true;
}

void LerpMe::Update() {
    if (!Move || !Player || !LerpPos) return;
    wf::Transform& t = Player->transform();
    const wf::quat from = t.rotation();
    wf::quat to = LerpPos->transform().rotation();
    // The short way round: q and -q are the same rotation.
    if (glm::dot(from, to) < 0) to = -to;
    // In a 0.05 s frame this is a fifth of the remaining turn. The cap stops frames longer than
    // 0.25 s from overshooting.
    const float f = std::min(kTurnRate * wf::Time::deltaTime(), 1.0f);
    // Blending two unit quaternions shortens the result, so it is normalised to stay a valid
    // rotation.
    t.SetRotation(glm::normalize(from * (1 - f) + to * f));
}
