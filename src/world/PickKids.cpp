/*
 * Runs one car stop as a single sequence: brake, fade, change the scenery, release the car and
 * switch on the next stop. The car and dashboard are reached through GM, and a step whose object
 * is missing is skipped without ending the stop. The object destroys itself at the end, so each
 * stop works once.
 */
#include "world/PickKids.h"

#include "engine/BoxCollider.h"
#include "engine/Canvas.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/Text.h"
#include "levels/GameManager.h"
#include "world/SceneSwitch.h"

void PickKids::Reflect(wf::TypeBuilder<PickKids>& t) {
    t.field("Next", &PickKids::Next)
        .field("GM", &PickKids::GM)
        .field("addedText", &PickKids::addedText)
        .field("Statement", &PickKids::Statement)
        .field("ControlStop", &PickKids::ControlStop)
        .field("Enables", &PickKids::Enables)
        .field("Disables", &PickKids::Disables)
        .op("EnableObjects", &PickKids::EnableObjects)
        .op("DisableObjects", &PickKids::DisableObjects);
}

void PickKids::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void PickKids::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    StartSequence(Stop());
}

// The drag stays as set until another call changes it, so Stop has to call this twice.
void PickKids::SetCarDrag(float drag) const {
    if (GM && GM->Car)
        if (auto* body = GM->Car->GetComponent<wf::Rigidbody>()) body->drag = drag;
}

wf::Sequence PickKids::Stop() {
    // One stop: the car's further contacts during it are not heard.
    if (auto* volume = GetComponent<wf::BoxCollider>()) volume->SetEnabled(false);
    SetCarDrag(kStopDrag);
    if (GM && GM->DashboardCanvas) GM->DashboardCanvas->SetEnabled(false);
    co_await wf::Wait(kStopSeconds);
    if (GM) GM->ImageFade();
    co_await wf::Wait(kFadeSeconds);
    // Reached 2 + 1 = 3 seconds after the stop begins; the drag then falls from 5 to 0.05.
    EnableObjects();
    DisableObjects();
    SetCarDrag(kDrag);
    // ControlStop leaves out the Statement line as well as the dashboard, but the car is released
    // either way.
    if (!ControlStop) {
        if (GM && GM->DashboardCanvas) GM->DashboardCanvas->SetEnabled(true);
        if (addedText) {
            addedText->gameObject().SetActive(true);
            addedText->text = Statement;
        }
    }
    if (Next) Next->SetActive(true);
    gameObject().engine().Destroy(&gameObject());
}

void PickKids::EnableObjects() {
    scene_switch::SetAll(Enables, true);
}

void PickKids::DisableObjects() {
    scene_switch::SetAll(Disables, false);
}
