// The sprint state of the on-foot girl and the walking speed it selects for PlayerMove. Sprint
// starts when "Sprint" is pressed with the stick fully forward on the ground, and ends when the
// button or Left Shift is let go, "Fire1" is pressed or the stick falls back.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class CharacterController;
class GameObject;
struct AudioClip;
}  // namespace wf

class PlayerInputControllerC : public wf::Behaviour {
public:
    // Stick travel above which a sprint may start, and below which a running sprint ends.
    static constexpr float kSprintStartAxis = 0.9f;
    static constexpr float kSprintEndAxis = 0.02f;

    bool unableToMove = false;
    wf::Ref<wf::GameObject> mainModel;
    float walkSpeed = 6;     // written to PlayerMove once a sprint ends
    float sprintSpeed = 12;  // written to PlayerMove every frame of a sprint
    bool sprint = false;
    wf::Ref<wf::CharacterController> controller;
    float moveVertical = 0;
    const wf::AudioClip* WalkSound = nullptr;

    void Start() override;
    void Update() override;

    static void Reflect(wf::TypeBuilder<PlayerInputControllerC>& t);

private:
    void SetMoveSpeed(float value);
};
