#include "player/MoveMouse.h"

#include "engine/CharacterController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PhysicsWorld.h"
#include "player/PlayerControl.h"

void MoveMouse::Reflect(wf::TypeBuilder<MoveMouse>& t) {
    t.field("speedH", &MoveMouse::speedH)
        .field("speedV", &MoveMouse::speedV)
        .field("yaw", &MoveMouse::yaw)
        .field("pitch", &MoveMouse::pitch)
        .field("moveVector", &MoveMouse::moveVector)
        .field("controller", &MoveMouse::controller);
}

void MoveMouse::Start() {
    if (!controller) controller = GetComponent<wf::CharacterController>();
}

void MoveMouse::Update() {
    wf::Engine& engine = gameObject().engine();
    if (!PlayerControl::stopControls) {
        const wf::Input& input = engine.input();
        yaw += speedH * input.GetAxis("Mouse X");
        pitch -= speedV * input.GetAxis("Mouse Y");
        transform().SetRotation(wf::EulerToQuat(wf::vec3(0, yaw, 0)));
    }
    if (!controller) return;
    const float dt = wf::Time::deltaTime();
    // The fall speed grows with time, not with frames, and landing spends it, so a body that
    // stands long on the ground does not build up a plunge for the next edge.
    if (controller->isGrounded() && moveVector.y < 0) moveVector = wf::vec3(0.0f);
    if (auto* physics = engine.GetSystem<wf::PhysicsWorld>()) moveVector += physics->gravity() * dt;
    controller->Move(moveVector * dt);
}
