/*
 * Destroys its own object when something tagged "Player" enters; other visitors change nothing.
 */
#include "world/PickMe.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

void PickMe::OnTriggerEnter(wf::Collider& other) {
    if (other.gameObject().CompareTag("Player")) gameObject().engine().Destroy(&gameObject());
}
