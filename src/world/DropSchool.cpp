/*
 * The entry disables the volume, keeps the entering object in temp and raises the drag of its
 * body. Arrive waits, lowers the drag, switches the scenery on and destroys this object. temp
 * carries the car across the wait, so both halves act on the same one.
 */
#include "world/DropSchool.h"

#include "engine/BoxCollider.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "levels/GameManager.h"
#include "world/SceneSwitch.h"

namespace {
// Searches upwards because the tagged collider may sit below the object that holds the body. Gives
// null for an empty reference.
wf::Rigidbody* Body(const wf::Ref<wf::GameObject>& car) {
    return car ? car->GetComponentInParent<wf::Rigidbody>() : nullptr;
}
}  // namespace

void DropSchool::Reflect(wf::TypeBuilder<DropSchool>& t) {
    t.field("temp", &DropSchool::temp)
        .field("enableObjects", &DropSchool::enableObjects)
        .field("GM", &DropSchool::GM)
        .op("Enables", &DropSchool::Enables);
}

void DropSchool::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void DropSchool::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Keeps later entries from starting a second Arrive while the first one waits.
    if (auto* volume = GetComponent<wf::BoxCollider>()) volume->SetEnabled(false);
    temp = &other.gameObject();
    if (auto* body = Body(temp)) body->drag = kStopDrag;
    StartSequence(Arrive());
}

wf::Sequence DropSchool::Arrive() {
    co_await wf::Wait(kStopSeconds);
    // Sets the fixed value 0.05, not the drag the body had before it braked.
    if (auto* body = Body(temp)) body->drag = kDrag;
    Enables();
    gameObject().engine().Destroy(&gameObject());
}

void DropSchool::Enables() {
    scene_switch::SetAll(enableObjects, true);
}
