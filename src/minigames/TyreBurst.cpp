/*
 * Handles the player's car entering the trigger in two halves. The first half runs at once: it
 * raises the drag, hides the car's view and shows the cut camera. The second half is a delayed
 * call that brings the car camera back, brings up the next object and destroys this one.
 */
#include "minigames/TyreBurst.h"

#include "engine/Canvas.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "levels/GameManager.h"

void TyreBurst::Reflect(wf::TypeBuilder<TyreBurst>& t) {
    t.field("GM", &TyreBurst::GM)
        .field("CutCamera", &TyreBurst::CutCamera)
        .field("Next", &TyreBurst::Next);
    // OnTriggerEnter passes this same string to Invoke, so the two must stay alike.
    t.op("CarDekho", &TyreBurst::CarDekho);
}

void TyreBurst::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void TyreBurst::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // The car's other colliders, or a second pass in the 4 s before the object goes, must not
    // cut away again.
    if (burst_) return;
    burst_ = true;
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    // A collider without a rigidbody skips the slowdown, but the cut still runs.
    if (wf::Rigidbody* body = other.attachedRigidbody()) body->drag = kBurstDrag;
    if (GM) {
        if (GM->CarCamera) GM->CarCamera->SetActive(false);
        if (GM->DashboardCanvas) GM->DashboardCanvas->SetEnabled(false);
    }
    if (CutCamera) CutCamera->SetActive(true);
    Invoke("CarDekho", kCutSeconds);
}

void TyreBurst::CarDekho() {
    // GM may still be null here, in which case the cut camera, Next and the destruction are
    // handled all the same.
    if (GM && GM->CarCamera) GM->CarCamera->SetActive(true);
    if (CutCamera) CutCamera->SetActive(false);
    if (Next) Next->SetActive(true);
    wf::Destroy(&gameObject());
}
