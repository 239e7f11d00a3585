/*
 * Holds the opponents until LetsRun, which clears the start scenery, hands over the controls and
 * then enables each opponent's walker and agent in one loop without waits.
 */
#include "minigames/RaceStarter.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "levels/GameManager.h"
#include "minigames/RacerJump.h"
#include "world/NavMeshTest.h"

void RaceStarter::Reflect(wf::TypeBuilder<RaceStarter>& t) {
    t.field("Opponents", &RaceStarter::Opponents)
        .field("GM", &RaceStarter::GM)
        .field("StartLine", &RaceStarter::StartLine);
    t.op("LetsRun", &RaceStarter::LetsRun);
}

void RaceStarter::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void RaceStarter::LetsRun() {
    if (GM && GM->LevelNineRace) GM->LevelNineRace->SetActive(false);
    if (StartLine) StartLine->SetActive(false);
    // GM is tested apart from the loop, so the opponents start even when no manager was found.
    if (GM) GM->CharacterControls();
    for (const auto& opponent : Opponents) {
        if (!opponent) continue;
        // RaceStarted has an empty body; the two enable calls below set the opponent going.
        if (auto* racer = opponent->GetComponent<RacerJump>()) racer->RaceStarted();
        if (auto* walker = opponent->GetComponent<NavMeshTest>()) walker->SetEnabled(true);
        if (auto* agent = opponent->GetComponent<wf::NavMeshAgent>()) agent->SetEnabled(true);
    }
}
