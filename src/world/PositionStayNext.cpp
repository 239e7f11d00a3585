/*
 * Hands the scene over in two steps: an entry by the character named Pname switches the objects
 * and schedules a turn, and a later click on the cutscene button starts the second character and
 * swaps the cameras. The steps are joined by the listener added on arrival, whose string has to
 * match the operation name given in Reflect. The arrived character reaches the delayed turn
 * through the field temp.
 */
#include "world/PositionStayNext.h"

#include "engine/Button.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "levels/GameManager.h"
#include "world/NavMeshTest.h"

void PositionStayNext::Start() {
    GM = GameManager::Instance;
}

void PositionStayNext::OnTriggerEnter(wf::Collider& other) {
    if (other.gameObject().name != Pname) return;
    if (PlayerOn && GM && GM->Joystick) GM->Joystick->SetActive(true);
    temp = &other.gameObject();
    StartSequence(Arrive());
    for (auto& o : EnableObjects)
        if (o) o->SetActive(true);
    for (auto& o : DisableObjects)
        if (o) o->SetActive(false);
    // One more handler per arrival; running it again changes nothing.
    if (Cutscene) Cutscene->onClick.AddListener(this, "ActiveSecondPerson");
}

// Turns the arrived character to face this spot's way once it has come to a stop.
wf::Sequence PositionStayNext::Arrive() {
    co_await wf::Wait(kTurnDelay);
    // Tested after the wait because the character may be gone by then. temp is shared, so a second
    // matching entry within the two seconds also changes whom this turn applies to.
    if (temp) temp->transform().SetRotation(transform().rotation());
}

void PositionStayNext::ActiveSecondPerson() {
    if (Cutscene) Cutscene->gameObject().SetActive(false);
    if (Person2) {
        if (auto* walker = Person2->GetComponent<NavMeshTest>()) {
            // The target is set before the walker is enabled, so it never starts out with an old
            // destination.
            walker->Destination = Destination2;
            walker->SetEnabled(true);
        }
        if (auto* agent = Person2->GetComponent<wf::NavMeshAgent>()) agent->SetEnabled(true);
    }
    // The next camera goes on before the main one goes off, which avoids a moment with neither.
    if (NextCamera) NextCamera->SetActive(true);
    if (GameManager* gm = GameManager::Instance; gm && gm->MainCamera)
        gm->MainCamera->SetActive(false);
}

void PositionStayNext::Reflect(wf::TypeBuilder<PositionStayNext>& t) {
    t.field("Pname", &PositionStayNext::Pname)
        .field("Person2", &PositionStayNext::Person2)
        .field("Destination2", &PositionStayNext::Destination2)
        .field("temp", &PositionStayNext::temp)
        .field("PlayerOn", &PositionStayNext::PlayerOn)
        .field("EnableObjects", &PositionStayNext::EnableObjects)
        .field("DisableObjects", &PositionStayNext::DisableObjects)
        .field("GM", &PositionStayNext::GM)
        .field("Cutscene", &PositionStayNext::Cutscene)
        .field("NextCamera", &PositionStayNext::NextCamera)
        .op("ActiveSecondPerson", &PositionStayNext::ActiveSecondPerson);
}
