// A stand-alone body for a single level with a head camera: it keeps its starting heading,
// falls and jumps, and never walks.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace wf {
class CharacterController;
class GameObject;
}  // namespace wf

class RaceCamera : public wf::Behaviour {
public:
    float speed = 7.5f;
    float jumpSpeed = 8;
    float gravity = 20;
    wf::Ref<wf::GameObject> playerCameraParent;  // the head camera
    float lookSpeed = 2;
    float lookXLimit = 60;  // degrees
    wf::Ref<wf::CharacterController> characterController;
    wf::vec3 moveDirection{0.0f};
    wf::vec2 rotation{0.0f};  // pitch, yaw
    bool canMove = true;

    void Start() override;
    void Update() override;

    static void Reflect(wf::TypeBuilder<RaceCamera>& t);
};
