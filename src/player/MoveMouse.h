// A stand-alone body for a single level: dragging turns it about the vertical axis, and it falls
// under the engine's gravity through its character controller. It never walks.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace wf {
class CharacterController;
}

class MoveMouse : public wf::Behaviour {
public:
    float speedH = 2;
    float speedV = 2;
    float yaw = 0;              // degrees
    float pitch = 0;            // degrees; stored, not applied
    wf::vec3 moveVector{0.0f};  // fall velocity, metres per second
    wf::Ref<wf::CharacterController> controller;

    void Start() override;
    void Update() override;

    static void Reflect(wf::TypeBuilder<MoveMouse>& t);
};
