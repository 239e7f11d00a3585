// Walks the girl with the joystick through her character controller: the stick turned into her
// own facing, a jump while the button is held on the ground, and gravity.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace wf {
class CharacterController;
}

class PlayerMove : public wf::Behaviour {
public:
    float speed = 6;  // overwritten by PlayerInputControllerC with its walk or sprint speed
    float jumpSpeed = 8;
    float gravity = 20;
    wf::vec3 moveDirection{0.0f};  // velocity, kept between frames
    wf::Ref<wf::CharacterController> controller;

    void Start() override;
    void Update() override;

    static void Reflect(wf::TypeBuilder<PlayerMove>& t);
};
