/*
 * Turns time spent in the volume into fill: the trigger handlers set and clear ff, and Update adds
 * frame time while it is set. The progress lives in the image's fillAmount itself, so stepping out
 * pauses it.
 */
#include "minigames/CheatFiller.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "levels/GameManager.h"

void CheatFiller::Reflect(wf::TypeBuilder<CheatFiller>& t) {
    t.field("ff", &CheatFiller::ff).field("fil", &CheatFiller::fil).field("GM", &CheatFiller::GM);
}

void CheatFiller::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void CheatFiller::OnTriggerEnter(wf::Collider& other) {
    if (other.gameObject().CompareTag("Player")) ff = true;
}

void CheatFiller::OnTriggerExit(wf::Collider& other) {
    if (other.gameObject().CompareTag("Player")) ff = false;
}

void CheatFiller::Update() {
    if (!ff || !fil) return;
    // Half a second inside adds 0.5 / 14, about 0.036.
    fil->fillAmount = std::min(1.0f, fil->fillAmount + wf::Time::deltaTime() / kFillSeconds);
    if (fil->fillAmount >= 1) {
        if (GM && !completed_) GM->LevelComplete();
        completed_ = true;
        fil->fillAmount = 0;
        gameObject().SetActive(false);
    }
}
