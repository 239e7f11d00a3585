/*
 * Plays a catch out as one timed sequence. The trigger handler closes the view, keeps the object
 * that touched it in temp and starts Catch, which then steers the teacher, the girl's animator and
 * the cheating game step by step. The view opens again as the last step, so the colliders being
 * off is what keeps one catch from overlapping another.
 */
#include "minigames/CatchCheat.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "levels/GameManager.h"
#include "minigames/CheatingInPaper.h"
#include "world/NavMeshTest.h"

namespace {

wf::Animator* AnimatorOf(wf::GameObject* object) {
    return object ? object->GetComponentInChildren<wf::Animator>(true) : nullptr;
}

}  // namespace

void CatchCheat::Reflect(wf::TypeBuilder<CatchCheat>& t) {
    t.field("GM", &CatchCheat::GM)
        .field("temp", &CatchCheat::temp)
        .field("Me", &CatchCheat::Me)
        .field("CP", &CatchCheat::CP)
        .field("alert", &CatchCheat::alert);
}

void CatchCheat::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void CatchCheat::SetView(bool on) {
    for (auto* view : gameObject().GetComponents<wf::Collider>()) view->SetEnabled(on);
}

void CatchCheat::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    // Closed before the sequence starts: Catch waits a second first, and a touch in that time
    // would start a second run.
    SetView(false);
    temp = &other.gameObject();
    StartSequence(Catch());
}

void CatchCheat::SetTeacherWalking(bool on) {
    if (!Me) return;
    if (auto* agent = Me->GetComponent<wf::NavMeshAgent>()) agent->SetEnabled(on);
    if (auto* walker = Me->GetComponent<NavMeshTest>()) walker->SetEnabled(on);
}

// About the vertical only: she turns to the girl without tipping over.
void CatchCheat::TurnTeacherTo(const wf::GameObject& target) {
    if (!Me) return;
    const wf::vec3 to = target.transform().position() - Me->transform().position();
    // With the target straight above or below there is no heading to take, and the yaw would snap
    // to 0.
    if (std::abs(to.x) + std::abs(to.z) < 1e-4f) return;
    // Yaw is measured from +z towards +x: a target at (1, 0, 0) from her gives 90 degrees.
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    Me->transform().SetRotation(wf::EulerToQuat(wf::vec3(0, yaw, 0)));
}

wf::Sequence CatchCheat::Catch() {
    co_await wf::Wait(1);
    SetTeacherWalking(false);
    if (wf::Animator* teacher = AnimatorOf(Me.get())) teacher->SetBool("walk", false);

    co_await wf::Wait(1);
    if (alert) alert->SetActive(true);
    if (temp) TurnTeacherTo(*temp);
    if (CP) CP->CaughtandService();

    co_await wf::Wait(1);
    if (wf::Animator* teacher = AnimatorOf(Me.get())) teacher->Play("agressiveTalk");
    wf::GameObject* girl = GM ? GM->ChosenCharacter() : nullptr;
    if (wf::Animator* animator = AnimatorOf(girl)) animator->Play("Stand");

    co_await wf::Wait(kScoldSeconds);
    SetTeacherWalking(true);
    if (wf::Animator* animator = AnimatorOf(girl)) animator->Play("Sit");
    if (CP) CP->SitAgain();
    if (alert) alert->SetActive(false);

    // The view has then been closed for 1 + 1 + 1 + 5 + 4 = 12 seconds since the touch.
    co_await wf::Wait(kBlindAfterSeconds);
    SetView(true);
}
