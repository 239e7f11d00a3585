/*
 * Runs each kick as one sequence, Kick, from the run-up through the flight to the reset, while
 * OnCollisionEnter scores the ball in between. They share count, the goals still needed, and hit,
 * which Kick sets and the first goal contact clears. Kick reads count after the flight to choose
 * between resetting the pitch and stopping. The flag kicking_ spans the whole sequence and turns
 * away further presses until the reset is done.
 */
#include "minigames/FootBall.h"

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/AudioSource.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Text.h"
#include "levels/GameManager.h"

void FootBall::Reflect(wf::TypeBuilder<FootBall>& t) {
    t.field("Daughter", &FootBall::Daughter)
        .field("Son", &FootBall::Son)
        .field("KickControls", &FootBall::KickControls)
        .field("Player", &FootBall::Player)
        .field("kick", &FootBall::kick)
        .field("GM", &FootBall::GM)
        .field("Cameras", &FootBall::Cameras)
        .field("Ins", &FootBall::Ins)
        .field("Win", &FootBall::Win)
        .field("Defended", &FootBall::Defended)
        .field("Keeper", &FootBall::Keeper)
        .field("FootballPosition", &FootBall::FootballPosition)
        .field("TotalChances", &FootBall::TotalChances)
        .field("count", &FootBall::count)
        .field("hit", &FootBall::hit)
        .field("HitSound", &FootBall::HitSound)
        .field("audioSource", &FootBall::audioSource)
        .op("FatherToDaughter", &FootBall::FatherToDaughter)
        .op("FatherToSon", &FootBall::FatherToSon);
}

std::string FootBall::Remaining(int goals) {
    return std::to_string(goals) + " Goals Remaining";
}

void FootBall::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    if (GM) {
        Player = GM->ChosenCharacter();
        audioSource = GM->GetComponent<wf::AudioSource>();
    }
    if (Player)
        if (auto* animator = Player->GetComponentInChildren<wf::Animator>())
            animator->applyRootMotion = true;
    // The constants replace whatever the scene stored in these two fields.
    TotalChances = kChances;
    count = kGoalsToWin;
    if (Ins) Ins->text = Remaining(count);
}

void FootBall::FatherToDaughter() {
    if (kicking_) return;
    StartSequence(Kick(Daughter, wf::vec3(0, 0, 1), kDaughterTorque));
}

void FootBall::FatherToSon() {
    if (kicking_) return;
    StartSequence(Kick(Son, wf::vec3(0, 0, -1), kSonTorque));
}

// An index past the list or an empty slot is passed over, so a scene may have fewer than three
// cameras.
void FootBall::SwitchCamera(size_t index, bool on) {
    if (index < Cameras.size() && Cameras[index]) Cameras[index]->SetActive(on);
}

wf::GameObject* FootBall::KeeperChild() const {
    if (!Keeper || Keeper->children().empty()) return nullptr;
    return Keeper->children().front();
}

wf::Sequence FootBall::Kick(wf::Ref<wf::GameObject> child, wf::vec3 side, float torque) {
    kicking_ = true;
    // Arms the scoring for this kick; OnCollisionEnter counts a goal only while this is set.
    hit = true;
    // Held across the waits as a handle, in case the body goes meanwhile.
    wf::Ref<wf::Rigidbody> body = GetComponent<wf::Rigidbody>();
    // The reset leaves the body kinematic, and a kinematic body would not respond to the forces
    // added below.
    if (body) body->isKinematic = false;
    if (child) transform().LookAt(child->transform().position());
    if (KickControls) KickControls->SetActive(false);
    SwitchCamera(0, false);
    SwitchCamera(1, true);
    if (Player && kick)
        if (auto* animator = Player->GetComponentInChildren<wf::Animator>())
            animator->Play(kick->name);
    co_await wf::Wait(kKickSeconds);

    if (audioSource && HitSound) audioSource->PlayOneShot(HitSound, 1);
    if (wf::GameObject* keeper = KeeperChild())
        if (auto* dive = keeper->GetComponent<wf::Animator>()) dive->Play("KeeperTake");
    SwitchCamera(1, false);
    SwitchCamera(2, true);
    if (body) {
        // The three pushes are world directions and are given once, not every step, so turning the
        // ball towards the child does not alter its path. Only the torque uses the ball's own up
        // axis.
        body->AddForce(kLeftForce * wf::vec3(-1, 0, 0), wf::ForceMode::Force);
        body->AddForce(kSideForce * side, wf::ForceMode::Force);
        body->AddForce(kUpForce * wf::vec3(0, 1, 0), wf::ForceMode::Force);
        body->AddTorque(torque * transform().up(), wf::ForceMode::Force);
    }
    if (Keeper)
        if (auto* own = Keeper->GetComponent<wf::Animator>()) own->SetEnabled(false);
    co_await wf::Wait(kFlightSeconds);

    if (Defended) Defended->SetActive(false);
    if (Win) Win->SetActive(false);
    // On the winning kick the sequence ends here with kicking_ still set, so no further kick can
    // start.
    if (count <= 0) co_return;
    if (GM) GM->ImageFade();
    co_await wf::Wait(kFadeSeconds);

    if (Keeper)
        if (auto* own = Keeper->GetComponent<wf::Animator>()) own->SetEnabled(true);
    if (wf::GameObject* keeper = KeeperChild()) {
        if (auto* dive = keeper->GetComponent<wf::Animator>()) dive->Play("Idle");
        // The dive may have moved the child, so it goes back to its parent's origin.
        keeper->transform().localPosition = wf::vec3(0.0f);
        keeper->transform().SetEulerAngles(wf::vec3(0, 90, 0));
        keeper->transform().Touch();
    }
    SwitchCamera(2, false);
    SwitchCamera(0, true);
    if (KickControls) KickControls->SetActive(true);
    if (FootballPosition) {
        transform().SetPosition(FootballPosition->transform().position());
        if (body) {
            // Motion left from the last flight is cleared before the body is frozen, so the next
            // kick starts from rest.
            body->velocity = body->angularVelocity = wf::vec3(0.0f);
            body->isKinematic = true;
        }
    }
    if (GM) GM->LevelPositions();
    // The text changes only now, not at the goal: after the first goal it goes from 5 to 4 once
    // the fade is over.
    if (Ins) Ins->text = Remaining(count);
    // Cleared last, because a kick started earlier would have its ball moved back by this reset.
    kicking_ = false;
}

void FootBall::OnCollisionEnter(wf::Collision& collision) {
    const wf::GameObject& other = collision.gameObject();
    if (other.CompareTag("Defended")) {
        if (Defended) Defended->SetActive(true);
    } else if (other.CompareTag("Goal")) {
        // The ball can come off the keeper and still go in, so a goal takes down the defended
        // notice.
        if (Defended) Defended->SetActive(false);
        if (Win) Win->SetActive(true);
        // Touching the goal again during the same kick shows the win notice but does not lower
        // count a second time.
        if (hit) {
            --count;
            hit = false;
            if (count == 0) {
                if (GM) GM->LevelComplete();
                gameObject().engine().Destroy(&gameObject());
                return;
            }
        }
    }
    // Nothing lowers the chances, so this never fails the level as the pitch is laid out.
    if (TotalChances < count && GM) GM->failLevel();
}
