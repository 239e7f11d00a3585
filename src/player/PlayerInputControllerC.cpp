/*
 * Keeps a sprint flag from frame to frame and pushes the matching speed into the PlayerMove on the
 * same object. Each Update first checks whether a running sprint ends, then reads the stick, then
 * checks whether a new one may start. The walk speed is written only in the frame a sprint ends,
 * so before the first sprint PlayerMove keeps its own speed.
 */
#include "player/PlayerInputControllerC.h"

#include "engine/CharacterController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "player/PlayerMove.h"

void PlayerInputControllerC::Reflect(wf::TypeBuilder<PlayerInputControllerC>& t) {
    t.field("unableToMove", &PlayerInputControllerC::unableToMove)
        .field("mainModel", &PlayerInputControllerC::mainModel)
        .field("walkSpeed", &PlayerInputControllerC::walkSpeed)
        .field("sprintSpeed", &PlayerInputControllerC::sprintSpeed)
        .field("sprint", &PlayerInputControllerC::sprint)
        .field("controller", &PlayerInputControllerC::controller)
        .field("moveVertical", &PlayerInputControllerC::moveVertical)
        .field("WalkSound", &PlayerInputControllerC::WalkSound);
}

void PlayerInputControllerC::Start() {
    if (!controller) controller = GetComponent<wf::CharacterController>();
}

void PlayerInputControllerC::SetMoveSpeed(float value) {
    if (auto* move = GetComponent<PlayerMove>()) move->speed = value;
}

void PlayerInputControllerC::Update() {
    const wf::Input& input = gameObject().engine().input();
    if (sprint) {
        // Starting needs more than 0.9 but ending needs less than 0.02, so a sprint survives the
        // stick easing back to 0.5.
        const bool ends = input.GetButtonUp("Sprint") ||
                          input.GetAxis("Vertical") < kSprintEndAxis ||
                          input.GetButtonDown("Fire1") || input.GetKeyUp("Left Shift");
        if (ends) {
            sprint = false;
            SetMoveSpeed(walkSpeed);
        }
    }
    moveVertical = input.GetAxis("Vertical");
    if (!sprint) {
        // Without a controller this is false, so no sprint can start.
        const bool onGround =
            controller && (controller->collisionFlags() & wf::CharacterController::Below);
        if (input.GetButtonDown("Sprint") && moveVertical > kSprintStartAxis && onGround)
            sprint = true;
    }
    // From the frame it starts, so the first sprinting step is already fast.
    if (sprint) SetMoveSpeed(sprintSpeed);
}
