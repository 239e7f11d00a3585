/*
 * Deactivates the object of an entering collider tagged "OtherPlayers"; it keeps no state and
 * registers no fields.
 */
#include "world/HideMe.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"

void HideMe::OnTriggerEnter(wf::Collider& other) {
    if (other.gameObject().CompareTag("OtherPlayers")) other.gameObject().SetActive(false);
}

void HideMe::Reflect(wf::TypeBuilder<HideMe>&) {}
