// A hurdle: opponents running through it jump (their animator plays "jump_start"), and the girl
// gets a reminder to jump for 2 s. She jumps herself or runs into the bar.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
class Collider;
}  // namespace wf

class Jumper : public wf::Behaviour {
public:
    static constexpr float kReminderSeconds = 2;

    wf::Ref<wf::GameObject> JumpText;

    void OnTriggerEnter(wf::Collider& other) override;
    void textOff();

    static void Reflect(wf::TypeBuilder<Jumper>& t);
};
