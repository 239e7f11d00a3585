/*
 * Does all its work once, in Start: it picks the subject, wakes it, gives it this object's pose
 * and then sets up either the driver or the walker. Problems are logged as warnings and do not
 * stop the sequence, so every path ends with the component destroying itself.
 */
#include "player/TakePosition.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/Rigidbody.h"
#include "levels/GameManager.h"
#include "platform/vehicles/CarAIControl.h"
#include "platform/vehicles/CarController.h"
#include "world/NavMeshTest.h"

void TakePosition::Reflect(wf::TypeBuilder<TakePosition>& t) {
    t.field("If_Player", &TakePosition::If_Player)
        .field("Obj", &TakePosition::Obj)
        .field("meshOn", &TakePosition::meshOn)
        .field("CarNav", &TakePosition::CarNav)
        .field("Destination", &TakePosition::Destination)
        .field("CarSpeed", &TakePosition::CarSpeed)
        .field("playerAnimSpeed", &TakePosition::playerAnimSpeed)
        .field("GM", &TakePosition::GM);
}

void TakePosition::Start() {
    // A controller set in the scene is kept; the search runs only when the field is empty.
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    wf::GameObject* subject = nullptr;
    if (If_Player) {
        subject = GM ? GM->ChosenCharacter() : nullptr;
    } else {
        subject = Obj.get();
    }
    if (!subject) {
        wf::Log::Warning(fmt::format("TakePosition on '{}': nothing to place ({})",
                                     gameObject().Path(),
                                     If_Player ? "no chosen character" : "Obj is empty"));
    } else {
        subject->SetActive(true);
        const wf::Transform& here = transform();
        subject->transform().SetPositionAndRotation(here.position(), here.rotation());
        if (CarNav) {
            if (auto* ai = subject->GetComponent<CarAIControl>()) {
                // The target goes in before the driver is enabled, so it does not start out with
                // an old one.
                ai->SetTarget(Destination.get());
                ai->SetEnabled(true);
            } else {
                wf::Log::Warning(
                    fmt::format("TakePosition on '{}': '{}' has no CarAIControl to drive it",
                                gameObject().Path(), subject->Path()));
            }
            if (auto* body = subject->GetComponent<wf::Rigidbody>()) {
                // A kinematic body ignores forces, so that flag has to go before physics can move
                // the car.
                body->drag = kDrivingDrag;
                body->isKinematic = false;
            }
            if (auto* car = subject->GetComponent<CarController>()) car->topSpeed = CarSpeed;
        } else if (meshOn) {
            // The agent is switched on before the walker, and a missing agent is passed over
            // without a warning.
            if (auto* agent = subject->GetComponent<wf::NavMeshAgent>()) agent->SetEnabled(true);
            if (auto* walker = subject->GetComponent<NavMeshTest>()) {
                walker->Destination = Destination;
                walker->SetEnabled(true);
            } else {
                wf::Log::Warning(
                    fmt::format("TakePosition on '{}': '{}' has no NavMeshTest to walk it",
                                gameObject().Path(), subject->Path()));
            }
            if (playerAnimSpeed > 0)
                if (auto* animator = subject->GetComponentInChildren<wf::Animator>())
                    animator->speed = playerAnimSpeed;
        }
    }
    // Outside the branches, so it also runs when there was nothing to place.
    gameObject().engine().Destroy(this);
}
