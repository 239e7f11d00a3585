/*
 * Chains three stages, each started by the one before. The player's entry shows the button, its
 * click runs TakePrize_Button, and that starts the Ceremony coroutine. The delay sits inside the
 * coroutine, so the caption and scenery change at once while the first winner sets off later.
 */
#include "minigames/PrizeDistribution.h"

#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "levels/GameManager.h"
#include "world/NavMeshTest.h"

void PrizeDistribution::Reflect(wf::TypeBuilder<PrizeDistribution>& t) {
    t.field("Person1", &PrizeDistribution::Person1)
        .field("Destination1", &PrizeDistribution::Destination1)
        .field("EnableObjects", &PrizeDistribution::EnableObjects)
        .field("DisableObjects", &PrizeDistribution::DisableObjects)
        .field("StartCutscene", &PrizeDistribution::StartCutscene)
        .field("GM", &PrizeDistribution::GM)
        .op("TakePrize_Button", &PrizeDistribution::TakePrize_Button);
}

void PrizeDistribution::Start() {
    if (!GM) GM = gameObject().engine().FindObjectOfType<GameManager>();
}

void PrizeDistribution::OnTriggerEnter(wf::Collider& other) {
    // Other tags return before the collider is disabled, so they do not use up the single offer.
    if (!other.gameObject().CompareTag("Player")) return;
    // Offered once: the volume goes with the first entry.
    if (auto* box = GetComponent<wf::BoxCollider>()) box->SetEnabled(false);
    if (!StartCutscene) return;
    StartCutscene->gameObject().SetActive(true);
    // This is the op name registered in Reflect; the two strings must stay equal.
    StartCutscene->onClick.AddListener(this, "TakePrize_Button");
}

void PrizeDistribution::TakePrize_Button() {
    if (StartCutscene) StartCutscene->gameObject().SetActive(false);
    if (GM) GM->EyeBlinkCutScene("Best Performances Prize Distribution", 4);
    for (auto& o : EnableObjects)
        if (o) o->SetActive(true);
    for (auto& o : DisableObjects)
        if (o) o->SetActive(false);
    StartSequence(Ceremony());
}

wf::Sequence PrizeDistribution::Ceremony() {
    co_await wf::Wait(kFirstWinnerDelay);
    if (!Person1) co_return;
    if (auto* walker = Person1->GetComponent<NavMeshTest>()) {
        // The target is set before the walker is enabled, so the walker already has it when it
        // begins to run.
        walker->Destination = Destination1;
        walker->SetEnabled(true);
    }
    if (auto* agent = Person1->GetComponent<wf::NavMeshAgent>()) agent->SetEnabled(true);
}
