/*
 * Seats one particular character, the entry of Player at index InAppPurchase::ID. Start plays the
 * pose where she is, while an entry runs Settle, which stops, moves and animates her in timed
 * steps.
 */
#include "world/SitOnPosition.h"

#include "engine/BoxCollider.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "wardrobe/InAppPurchase.h"
#include "world/Seating.h"

wf::GameObject* SitOnPosition::Chosen() const {
    const int id = InAppPurchase::ID;
    // With three characters, ids 0 to 2 pick one, while -1 or 3 gives null.
    if (id < 0 || id >= static_cast<int>(Player.size())) return nullptr;
    return Player[static_cast<size_t>(id)].get();
}

void SitOnPosition::Start() {
    if (wf::GameObject* girl = Chosen()) seating::Play(*girl, "Sit");
}

void SitOnPosition::OnTriggerEnter(wf::Collider& other) {
    wf::GameObject* girl = Chosen();
    if (!girl || &other.gameObject() != girl) return;
    StartSequence(Settle(girl));
}

wf::Sequence SitOnPosition::Settle(wf::Ref<wf::GameObject> character) {
    co_await wf::Wait(kStopWait);
    // Repeated after each wait, since she may be destroyed in the meantime.
    if (!character) co_return;
    if (auto* controller = character->GetComponent<wf::CharacterController>())
        controller->SetEnabled(false);
    // Her movement is off before she is placed, so it cannot carry her away from the seat.
    seating::StopWalker(*character);
    co_await wf::Wait(kPlaceWait);
    if (!character) co_return;
    seating::PlaceAt(*character, gameObject());
    co_await wf::Wait(kSitWait);
    if (!character) co_return;
    seating::Play(*character, "Sit");
    // Reached about 0.8 seconds after the entry (0.5 + 0.2 + 0.1).
    if (auto* volume = GetComponent<wf::BoxCollider>()) volume->SetEnabled(false);
}

void SitOnPosition::Reflect(wf::TypeBuilder<SitOnPosition>& t) {
    t.field("Player", &SitOnPosition::Player);
}
