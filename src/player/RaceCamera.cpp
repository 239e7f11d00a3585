/*
 * Carries its own vertical velocity in moveDirection from frame to frame and its heading in
 * rotation, which Start fills before Update writes it back. Update moves the body first and sets
 * the angles afterwards.
 */
#include "player/RaceCamera.h"

#include <algorithm>

#include "engine/CharacterController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

void RaceCamera::Reflect(wf::TypeBuilder<RaceCamera>& t) {
    t.field("speed", &RaceCamera::speed)
        .field("jumpSpeed", &RaceCamera::jumpSpeed)
        .field("gravity", &RaceCamera::gravity)
        .field("playerCameraParent", &RaceCamera::playerCameraParent)
        .field("lookSpeed", &RaceCamera::lookSpeed)
        .field("lookXLimit", &RaceCamera::lookXLimit)
        .field("characterController", &RaceCamera::characterController)
        .field("moveDirection", &RaceCamera::moveDirection)
        .field("rotation", &RaceCamera::rotation)
        .field("canMove", &RaceCamera::canMove);
}

void RaceCamera::Start() {
    if (!characterController) characterController = GetComponent<wf::CharacterController>();
    // Update sets the yaw from this field, so without this line the object would turn away from
    // its placed heading.
    rotation.y = transform().eulerAngles().y;
}

void RaceCamera::Update() {
    if (characterController) {
        const bool grounded = characterController->isGrounded();
        // Standing spends the fall speed, so it does not grow without end on the ground.
        if (grounded && moveDirection.y < 0) moveDirection.y = 0;
        if (grounded && canMove && gameObject().engine().input().GetButton("Jump"))
            moveDirection.y = jumpSpeed;
        const float dt = wf::Time::deltaTime();
        // Also taken on the ground, so a standing body is still pushed down a little: 0.4 per
        // second after a 0.02 s frame.
        moveDirection.y -= gravity * dt;
        characterController->Move(moveDirection * dt);
    }
    // With canMove off, jumping and the angles stop, but gravity above goes on.
    if (!canMove) return;
    // lookXLimit must not be negative, as std::clamp needs its lower bound first.
    rotation.x = std::clamp(rotation.x, -lookXLimit, lookXLimit);
    if (playerCameraParent)
        playerCameraParent->transform().SetLocalEulerAngles(wf::vec3(rotation.x, 0, 0));
    transform().SetRotation(wf::EulerToQuat(wf::vec3(0, rotation.y, 0)));
}
