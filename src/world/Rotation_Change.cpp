/*
 * Copies this object's world rotation onto an entering object whose name equals Pname; other
 * entries change nothing.
 */
#include "world/Rotation_Change.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"

void Rotation_Change::OnTriggerEnter(wf::Collider& other) {
    wf::GameObject& who = other.gameObject();
    if (who.name == Pname) who.transform().SetRotation(transform().rotation());
}

void Rotation_Change::Reflect(wf::TypeBuilder<Rotation_Change>& t) {
    t.field("Pname", &Rotation_Change::Pname);
}
