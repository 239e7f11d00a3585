/*
 * Sorts whatever enters the trigger by tag: an OtherPlayers object has its animator played at
 * once, while a Player entry shows JumpText and queues textOff by name to hide it again.
 */
#include "minigames/Jumper.h"

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

void Jumper::Reflect(wf::TypeBuilder<Jumper>& t) {
    t.field("JumpText", &Jumper::JumpText);
    t.op("textOff", &Jumper::textOff);
}

void Jumper::OnTriggerEnter(wf::Collider& other) {
    wf::GameObject& runner = other.gameObject();
    if (runner.CompareTag("OtherPlayers")) {
        wf::Log::Info(runner.name);
        // The collider may sit below the runner that carries the animator.
        wf::Animator* animator = runner.GetComponentInParent<wf::Animator>();
        if (!animator) animator = runner.GetComponentInChildren<wf::Animator>();
        if (animator) animator->Play("jump_start");
    } else if (runner.CompareTag("Player")) {
        if (JumpText) JumpText->SetActive(true);
        // The string matches the op name given in Reflect, so a rename has to change both.
        Invoke("textOff", kReminderSeconds);
    }
}

void Jumper::textOff() {
    if (JumpText) JumpText->SetActive(false);
}
