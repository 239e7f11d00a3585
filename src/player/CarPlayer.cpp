/*
 * Swaps control between the walking girl and the car in two halves. Getting in is split by a
 * delay: the first step checks that play is on and starts the fade, the second hands over camera,
 * controls and physics once the screen has had time to darken. Getting out happens in a single
 * call that undoes the handover. The shared state lives in the level controller, which is looked
 * up on demand, and every scene object is optional, so a level lacking one skips just that part.
 */
#include "player/CarPlayer.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rigidbody.h"
#include "levels/GameManager.h"
#include "platform/minimap/MapMarker.h"
#include "platform/vehicles/CarController.h"

namespace {

// Lets callers pass references that a level may leave empty.
void SetActive(const wf::Ref<wf::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void CarPlayer::Reflect(wf::TypeBuilder<CarPlayer>& t) {
    t.field("SitPlayer", &CarPlayer::SitPlayer)
        .field("OutPosition", &CarPlayer::OutPosition)
        .field("GM", &CarPlayer::GM)
        .field("temp", &CarPlayer::temp)
        .field("NextParticle1", &CarPlayer::NextParticle1)
        .field("NextParticle10", &CarPlayer::NextParticle10)
        .field("NextParticle11", &CarPlayer::NextParticle11)
        .op("EnterInCar", &CarPlayer::EnterInCar)
        .op("EnteringInCar", &CarPlayer::EnteringInCar)
        .op("OutOfCar", &CarPlayer::OutOfCar);
}

void CarPlayer::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

// The buttons may be pressed before this component has started.
GameManager* CarPlayer::Controller() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    return GM.get();
}

void CarPlayer::EnterInCar() {
    // Without a level controller there is no play state to check, so the entry is still scheduled,
    // just without the fade.
    if (GameManager* gm = Controller()) {
        // Only while the level is being played: not under its opening or instructions, and not
        // behind the win or lose popup, where the car's controls would come back on.
        if (!gm->timerStart) {
            wf::Log::Info("EnterInCar ignored: the level is not being played");
            return;
        }
        gm->GuiOff();
        gm->ImageFade();
    }
    // The delay covers the switch of cameras and objects with the fade; calling the second step
    // directly would show the jump.
    Invoke("EnteringInCar", kEnterDelay);
}

void CarPlayer::EnteringInCar() {
    GameManager* gm = Controller();
    if (gm) {
        gm->PlayerCar();
        gm->CarControls();
        if (wf::GameObject* car = gm->Car.get()) {
            if (auto* controller = car->GetComponent<CarController>()) {
                // Two separate switches: the component must be enabled to run at all, and
                // playerInput decides whether the joystick reaches it. Getting out clears only the
                // second.
                controller->SetEnabled(true);
                controller->playerInput = true;
            }
            if (auto* body = car->GetComponent<wf::Rigidbody>()) {
                body->drag = kDrivingDrag;
                // A kinematic body ignores forces, so the car could not be driven until this is
                // cleared.
                body->isKinematic = false;
            }
        }
    }
    // Done before SitPlayer is switched off below, so the way-to-the-car marker goes once she has
    // arrived.
    MapMarker::RemoveFrom(SitPlayer.get());
    if (gm) {
        // Only these levels have a next target to reveal on getting in; in other levels the switch
        // does nothing.
        switch (gm->LevelID) {
            case 26:
                SetActive(NextParticle11, true);
                break;
            case 24:
                SetActive(NextParticle10, true);
                break;
            case 0:
                SetActive(NextParticle1, true);
                break;
            default:
                break;
        }
    }
    SetActive(SitPlayer, false);
    if (gm) SetActive(gm->CarInButton, false);
    SetActive(temp, true);
}

void CarPlayer::OutOfCar() {
    GameManager* gm = Controller();
    if (!gm) return;
    if (wf::GameObject* car = gm->Car.get()) {
        // Drag of 5 against 0.05 while driving, a hundred times as much, brings the car to rest
        // without making it kinematic.
        if (auto* body = car->GetComponent<wf::Rigidbody>()) body->drag = kParkedDrag;
        // The controller stays on, but the girl's joystick is hers again, not the car's.
        if (auto* controller = car->GetComponent<CarController>()) controller->playerInput = false;
    }
    SetActive(gm->MainCamera, true);
    SetActive(gm->CarCamera, false);
    if (wf::GameObject* girl = gm->ChosenCharacter()) {
        // She is moved while still hidden, so she appears at the exit spot and not where she got
        // in. With no OutPosition she reappears where she was left.
        if (OutPosition) {
            const wf::Transform& at = OutPosition->transform();
            girl->transform().SetPositionAndRotation(at.position(), at.rotation());
        }
        girl->SetActive(true);
    }
    gm->CharacterControls();
    SetActive(gm->Bag, true);
}
