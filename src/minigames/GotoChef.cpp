/*
 * Starts the pizza scene when the girl arrives, shows the next object if one is set, then destroys
 * its own object.
 */
#include "minigames/GotoChef.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "minigames/PizzaMaking.h"

void GotoChef::Reflect(wf::TypeBuilder<GotoChef>& t) {
    t.field("PM", &GotoChef::PM).field("Next", &GotoChef::Next);
}

void GotoChef::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (PM) PM->ShuruKroPizza();
    if (Next) Next->SetActive(true);
    gameObject().engine().Destroy(&gameObject());
}
