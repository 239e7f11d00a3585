/*
 * Destroys its own object when one tagged "Player" enters; other entries are ignored.
 */
#include "world/TriggerOff.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

void TriggerOff::OnTriggerEnter(wf::Collider& other) {
    if (other.gameObject().CompareTag("Player")) wf::Destroy(&gameObject());
}

void TriggerOff::Reflect(wf::TypeBuilder<TriggerOff>&) {}
