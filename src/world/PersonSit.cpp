/*
 * Seats the character whose object name matches: entry starts a sequence that waits, turns it,
 * waits again and plays "Sit".
 */
#include "world/PersonSit.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "world/Seating.h"

void PersonSit::OnTriggerEnter(wf::Collider& other) {
    wf::GameObject& who = other.gameObject();
    if (who.name != name) return;
    Player = &who;
    // The sitter is passed by value, so a later entry that overwrites Player does not affect this
    // sequence.
    StartSequence(Sit(&who));
}

// Each arrival turns and seats the one who arrived, even if another came in meanwhile.
wf::Sequence PersonSit::Sit(wf::Ref<wf::GameObject> sitter) {
    co_await wf::Wait(kTurnWait);
    // Without a SitPosition the turn is skipped, but the character still sits.
    if (sitter && SitPosition) sitter->transform().SetRotation(SitPosition->transform().rotation());
    co_await wf::Wait(kSitWait);
    if (sitter) seating::Play(*sitter, "Sit");
}

void PersonSit::Reflect(wf::TypeBuilder<PersonSit>& t) {
    t.field("name", &PersonSit::name)
        .field("SitPosition", &PersonSit::SitPosition)
        .field("Player", &PersonSit::Player);
}
