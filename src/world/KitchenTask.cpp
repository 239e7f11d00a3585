/*
 * Handles the player's entry into a task point in one pass, then lets timed sequences finish the
 * job. The entry handler takes the controls, poses characters, starts the talk or the walkers and
 * plays the task animation. FirstStage and SecondStage are both started from that pass and wait on
 * their own times, so neither waits for the other. They share GM and tempPlayer, which the handler
 * fills before it starts them. The dialogue box is driven by registered names alone, so those
 * strings must match its reflection.
 */
#include "world/KitchenTask.h"

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Canvas.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Rigidbody.h"
#include "levels/GameManager.h"
#include "platform/minimap/MapMarker.h"
#include "world/NavMeshTest.h"
#include "world/Reference.h"
#include "world/SceneSwitch.h"

namespace {

// Shopping: cooking with the mother leaves the joystick off until the second stage.
constexpr int kJoystickStaysOffLevel = 24;

// The dialogue box is reached through its registered fields and operation, so that task points
// do not depend on its header. A box without them is left alone.
wf::Component* DialogueBox(const wf::Ref<Reference>& marker) {
    // An unregistered type gives null here, and the callers then skip the dialogue work.
    const wf::TypeInfo* type = wf::TypeRegistry::Find("ChatBox");
    if (!marker || !type) return nullptr;
    return marker->gameObject().GetComponent(*type);
}

void SetBoxFlag(wf::Component& box, const char* name, bool value) {
    const wf::FieldInfo* field = box.type().FindField(name);
    // The field's address is untyped, so its kind is checked before the cast; a field that is
    // absent or not a bool leaves the box unchanged.
    if (field && field->kind == wf::FieldKind::Bool)
        *static_cast<bool*>(field->address(&box)) = value;
}

void SetBoxModel(wf::Component& box, size_t index, const wf::Ref<wf::GameObject>& model) {
    const wf::FieldInfo* field = box.type().FindField("Models");
    if (!field || field->kind != wf::FieldKind::Array || !field->element ||
        field->element->kind != wf::FieldKind::ObjectRef)
        return;
    void* array = field->address(&box);
    // The array only grows. Index 2 on an empty array makes it three long, while a longer array
    // keeps the entries after the last walker.
    if (field->arraySize(array) <= index) field->arrayResize(array, index + 1);
    *static_cast<wf::Ref<wf::GameObject>*>(field->arrayAt(array, index)) = model;
}

// Null both for an empty reference and for a model without a route walker, so callers need one
// check.
NavMeshTest* Walker(const wf::Ref<wf::GameObject>& model) {
    return model ? model->GetComponent<NavMeshTest>() : nullptr;
}

}  // namespace

void KitchenTask::AIWalk::Reflect(wf::RecordBuilder<AIWalk>& r) {
    r.field("Model", &AIWalk::Model).field("Destination", &AIWalk::Destination);
}

void KitchenTask::AIAnimation::Reflect(wf::RecordBuilder<AIAnimation>& r) {
    r.field("Model", &AIAnimation::Model).field("Animation", &AIAnimation::Animation);
}

void KitchenTask::Reflect(wf::TypeBuilder<KitchenTask>& t) {
    t.field("GM", &KitchenTask::GM)
        .field("Ref", &KitchenTask::Ref)
        .field("EnableObjects", &KitchenTask::EnableObjects)
        .field("DisableObject", &KitchenTask::DisableObject)
        .field("LateEnableObjects", &KitchenTask::LateEnableObjects)
        .field("LateDisableObject", &KitchenTask::LateDisableObject)
        .field("LevelComplete", &KitchenTask::LevelComplete)
        .field("Dialogue", &KitchenTask::Dialogue)
        .field("TaskAnim", &KitchenTask::TaskAnim)
        .field("OnCar", &KitchenTask::OnCar)
        .field("waitTime", &KitchenTask::waitTime)
        .field("LateWaitTime", &KitchenTask::LateWaitTime)
        .field("WalkAfterTalk", &KitchenTask::WalkAfterTalk)
        .field("RootMotion", &KitchenTask::RootMotion)
        .field("chatPosition", &KitchenTask::chatPosition)
        .field("tempPlayer", &KitchenTask::tempPlayer)
        .field("AIAnim", &KitchenTask::AIAnim)
        .field("WalkModels", &KitchenTask::WalkModels)
        .field("aIAnimations", &KitchenTask::aIAnimations)
        .op("Enable", &KitchenTask::Enable)
        .op("Disable", &KitchenTask::Disable);
}

void KitchenTask::Start() {
    FindHub();
}

// Volumes hear entries before they have started, so the lookups are repeated on entry.
void KitchenTask::FindHub() {
    // Searches only while the reference is empty, so one that is already set is kept.
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    if (!Ref) Ref = wf::FindObjectOfType<::Reference>(true);
}

void KitchenTask::OnTriggerEnter(wf::Collider& other) {
    wf::GameObject& player = other.gameObject();
    if (!player.CompareTag("Player")) return;
    FindHub();
    if (GM) GM->CharacterControlsOff();
    if (chatPosition) player.transform().SetRotation(chatPosition->transform().rotation());
    if (AIAnim) {
        for (const AIAnimation& a : aIAnimations) {
            if (!a.Model || !a.Animation) continue;
            if (auto* animator = scene_switch::CharacterAnimator(*a.Model))
                animator->Play(a.Animation->name);
        }
    }
    // Kept for SecondStage, which runs after this call has returned and still has to reach the
    // player's animator.
    tempPlayer = &player;
    StartSequence(FirstStage());
    MapMarker::SwitchOff(&gameObject());
    if (Dialogue) {
        StartConversation();
    } else if (WalkAfterTalk) {
        // Without a conversation the walkers leave at once. The destination is set before the
        // walker is enabled, so its first update steers to the new target and not to an earlier
        // one.
        for (const AIWalk& w : WalkModels) {
            NavMeshTest* walker = Walker(w.Model);
            if (!walker) continue;
            walker->Destination = w.Destination;
            if (auto* agent = w.Model->GetComponent<wf::NavMeshAgent>()) agent->SetEnabled(true);
            walker->SetEnabled(true);
        }
    }
    // Runs in both cases: after the loop above it sets the same destinations again, and it hands
    // over the models only when Dialogue is set.
    if (WalkAfterTalk) HandWalkersToDialogue();
    if (TaskAnim) {
        if (auto* animator = scene_switch::CharacterAnimator(player)) {
            animator->Play(TaskAnim->name);
            if (RootMotion) animator->applyRootMotion = true;
        }
        if (GM) GM->CharacterControlsOff();
    }
    if (LevelComplete && GameManager::Instance) GameManager::Instance->LevelComplete();
    // Started even when the level has just been completed, so the controls are handed back in that
    // case too.
    StartSequence(SecondStage());
}

void KitchenTask::StartConversation() {
    wf::Component* box = DialogueBox(Ref);
    if (!box) return;
    // The box is enabled before its operation is called. A box that is not a Behaviour skips the
    // enabling but can still receive the call.
    if (auto* behaviour = dynamic_cast<wf::Behaviour*>(box)) behaviour->SetEnabled(true);
    if (const wf::OpInfo* op = box->type().FindOp("LevelStatements")) op->call(box, wf::OpArg{});
}

// The walkers get their destinations now; with a conversation the box sets them off when it
// ends. The box's flag is raised even without one, so the next conversation's end still sends
// whoever the box holds walking.
void KitchenTask::HandWalkersToDialogue() {
    wf::Component* box = DialogueBox(Ref);
    if (box) SetBoxFlag(*box, "WalkAfterChat", true);
    for (size_t i = 0; i < WalkModels.size(); ++i) {
        const AIWalk& w = WalkModels[i];
        if (NavMeshTest* walker = Walker(w.Model)) walker->Destination = w.Destination;
        // Slot i of the box matches WalkModels[i]. A model without a walker still takes its slot,
        // so the numbering stays aligned.
        if (Dialogue && box) SetBoxModel(*box, i, w.Model);
    }
}

wf::Sequence KitchenTask::FirstStage() {
    co_await wf::Wait(waitTime);
    // By car, the car is braked and the dashboard hidden. On foot, the joystick returns here only
    // without a conversation and outside level 24.
    if (OnCar) {
        if (GM && GM->Car) {
            if (auto* body = GM->Car->GetComponent<wf::Rigidbody>()) body->drag = kCarStopDrag;
        }
        if (GM && GM->DashboardCanvas) GM->DashboardCanvas->SetEnabled(false);
        // A sequence of its own, so the lists below switch without waiting for the car. With
        // waitTime 1 the drag is 6 from second 1 to second 3, then 0.05.
        StartSequence(ReleaseCar());
    } else if (!Dialogue && GM && GM->LevelID != kJoystickStaysOffLevel) {
        if (GM->Joystick) GM->Joystick->SetActive(true);
    }
    // Switching off comes last, so an object in both lists ends up off.
    Enable();
    Disable();
}

wf::Sequence KitchenTask::ReleaseCar() {
    co_await wf::Wait(kCarStopSeconds);
    if (GM && GM->Car)
        if (auto* body = GM->Car->GetComponent<wf::Rigidbody>()) body->drag = kCarDrag;
}

// Control comes back here whether or not a conversation is still running.
wf::Sequence KitchenTask::SecondStage() {
    // Counted from the entry, not from the end of the first stage. With waitTime 3 and
    // LateWaitTime 1 the late lists switch two seconds before the first ones, so the two times
    // alone set the order.
    co_await wf::Wait(LateWaitTime);
    // Root motion is cleared whether or not this point raised it.
    if (tempPlayer)
        if (auto* animator = scene_switch::CharacterAnimator(*tempPlayer))
            animator->applyRootMotion = false;
    if (GM) GM->CharacterControls();
    scene_switch::SetAll(LateEnableObjects, true);
    scene_switch::SetAll(LateDisableObject, false);
}

void KitchenTask::Enable() {
    scene_switch::SetAll(EnableObjects, true);
}

void KitchenTask::Disable() {
    scene_switch::SetAll(DisableObject, false);
}
