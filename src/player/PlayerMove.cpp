#include "player/PlayerMove.h"

#include "engine/CharacterController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

void PlayerMove::Reflect(wf::TypeBuilder<PlayerMove>& t) {
    t.field("speed", &PlayerMove::speed)
        .field("jumpSpeed", &PlayerMove::jumpSpeed)
        .field("gravity", &PlayerMove::gravity)
        .field("moveDirection", &PlayerMove::moveDirection)
        .field("controller", &PlayerMove::controller);
}

void PlayerMove::Start() {
    if (!controller) controller = GetComponent<wf::CharacterController>();
}

void PlayerMove::Update() {
    if (!controller) return;
    const wf::Input& input = gameObject().engine().input();
    // Steering only from the ground: in the air she keeps the last grounded velocity.
    if (controller->isGrounded()) {
        const wf::vec3 stick(input.GetAxis("Horizontal"), 0, input.GetAxis("Vertical"));
        moveDirection = transform().TransformDirection(stick) * speed;
        // Held, not pressed: holding the button jumps again on every landing.
        if (input.GetButton("Jump")) moveDirection.y = jumpSpeed;
    }
    const float dt = wf::Time::deltaTime();
    moveDirection.y -= gravity * dt;
    controller->Move(moveDirection * dt);
}
