/*
 * Runs the throw as a loop of button presses and timed sequences. FadeToThrow starts the set-up,
 * which ends by hooking the button to ThrowDirectionAdjustment; that press rehooks it to
 * ThrowSpeedAdjustment, which pushes the ball and starts DelayToReStart, and that leads back to
 * FadeToThrow. The shared count picks the ED entry that Enable and Disable apply, so its value
 * must be right before they are called.
 */
#include "minigames/BasketBallPlay.h"

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "levels/GameManager.h"
#include "minigames/Win_Loose.h"

void BasketBallPlay::Enables_Disables::Reflect(wf::RecordBuilder<Enables_Disables>& r) {
    r.field("EnableObjects", &Enables_Disables::EnableObjects)
        .field("DisableObjects", &Enables_Disables::DisableObjects);
}

void BasketBallPlay::Reflect(wf::TypeBuilder<BasketBallPlay>& t) {
    t.field("Ball", &BasketBallPlay::Ball)
        .field("target", &BasketBallPlay::target)
        .field("BallPosition", &BasketBallPlay::BallPosition)
        .field("Btn", &BasketBallPlay::Btn)
        .field("AppliedForce", &BasketBallPlay::AppliedForce)
        .field("temp", &BasketBallPlay::temp)
        .field("count", &BasketBallPlay::count)
        .field("ED", &BasketBallPlay::ED)
        .field("raycastDir", &BasketBallPlay::raycastDir)
        .field("GM", &BasketBallPlay::GM)
        .field("Anim", &BasketBallPlay::Anim)
        .op("FadeToThrow", &BasketBallPlay::FadeToThrow)
        .op("ThrowDirectionAdjustment", &BasketBallPlay::ThrowDirectionAdjustment)
        .op("ThrowSpeedAdjustment", &BasketBallPlay::ThrowSpeedAdjustment)
        .op("RaycastTowardsThing", &BasketBallPlay::RaycastTowardsThing)
        .op("Enable", &BasketBallPlay::Enable)
        .op("Disable", &BasketBallPlay::Disable);
}

void BasketBallPlay::Start() {
    count = 0;
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

// Asked for at each use and not stored; null without a manager, so callers test the result.
wf::GameObject* BasketBallPlay::Girl() const {
    return GM ? GM->ChosenCharacter() : nullptr;
}

void BasketBallPlay::PlayMarker(const char* state) {
    if (!target) return;
    if (auto* animator = target->GetComponent<wf::Animator>()) animator->Play(state);
}

void BasketBallPlay::FadeToThrow() {
    StopSequence(throwSetUp_);
    throwSetUp_ = StartSequence(Fade_To_Throw());
}

wf::Sequence BasketBallPlay::Fade_To_Throw() {
    // Hidden for the whole set-up, 1 + 2.3 = 3.3 seconds, so no press can come before the ball is
    // in place.
    if (Btn) Btn->gameObject().SetActive(false);
    if (GM) GM->ImageFade();
    co_await wf::Wait(kFadeSeconds);

    if (target)
        if (auto* marker = target->GetComponent<wf::Animator>()) marker->SetEnabled(true);
    if (wf::GameObject* girl = Girl())
        if (auto* animator = girl->GetComponentInChildren<wf::Animator>())
            animator->SetBool("tray", true);
    if (Ball) {
        if (auto* body = Ball->GetComponent<wf::Rigidbody>()) {
            // The restart leaves the body kinematic. It is released here so that it can take
            // forces, with gravity off to keep it floating until the throw.
            body->isKinematic = false;
            body->useGravity = false;
            // Placed at rest: what it had of the last throw must not carry it off.
            body->velocity = body->angularVelocity = wf::vec3(0.0f);
        }
        if (BallPosition) Ball->transform().SetPosition(BallPosition->transform().position());
    }
    Enable();
    Disable();
    co_await wf::Wait(kPlaceSeconds);

    if (Btn) {
        Btn->gameObject().SetActive(true);
        // One handler at a time, however the set-up was reached.
        Btn->onClick.RemoveAllListeners();
        Btn->onClick.AddListener(this, "ThrowDirectionAdjustment");
    }
    count = 1;
}

void BasketBallPlay::ThrowDirectionAdjustment() {
    PlayMarker("TargetIdle");
    RaycastTowardsThing(target.get());
    // Applied while count is still 1; the 2 set below is for the throw's own entry.
    Enable();
    Disable();
    count = 2;
    if (Btn) {
        Btn->onClick.RemoveAllListeners();
        Btn->onClick.AddListener(this, "ThrowSpeedAdjustment");
    }
}

void BasketBallPlay::ThrowSpeedAdjustment() {
    AppliedForce = kAimForce;
    Enable();
    Disable();
    // With the button gone, the ball in flight cannot be thrown a second time.
    if (Btn) Btn->gameObject().SetActive(false);
    if (wf::GameObject* girl = Girl()) {
        if (auto* animator = girl->GetComponentInChildren<wf::Animator>()) {
            animator->SetBool("tray", false);
            if (Anim) animator->Play(Anim->name);
        }
    }
    if (Ball) {
        if (auto* body = Ball->GetComponent<wf::Rigidbody>()) {
            // The aim keeps its length, so a farther marker means a harder push. With the marker
            // at (0, 3, 4) and the ball at (0, 1, 0) the aim is (0, 2, 4) and this force (0, 60,
            // 120); on an upright object the lift makes it (0, 360, 120) in all.
            body->AddForce(AppliedForce * raycastDir, wf::ForceMode::Force);
            body->AddForce(kLiftForce * transform().up(), wf::ForceMode::Force);
            body->useGravity = true;
        }
    }
    StartSequence(DelayToReStart());
}

wf::Sequence BasketBallPlay::DelayToReStart() {
    co_await wf::Wait(kRestartSeconds);
    // Must be 0 again before the new set-up applies its ED entry after the fade.
    count = 0;
    // Once enough baskets are counted, no set-up follows and the button stays hidden. Without temp
    // the throws go on with no end.
    if (!temp || temp->winCount < Win_Loose::kBasketsToWin) FadeToThrow();
    PlayMarker("TargetMove");
    if (Btn) Btn->onClick.RemoveAllListeners();
    // Holds the ball still during the fade; a set-up started above frees it only after that wait.
    if (Ball)
        if (auto* body = Ball->GetComponent<wf::Rigidbody>()) body->isKinematic = true;
}

void BasketBallPlay::RaycastTowardsThing(wf::GameObject* thing) {
    if (!thing || !Ball) return;
    raycastDir = thing->transform().position() - Ball->transform().position();
}

void BasketBallPlay::Enable() {
    // ED may have fewer entries than there are steps: a step without one switches nothing.
    if (count < 0 || count >= static_cast<int>(ED.size())) return;
    for (const auto& o : ED[static_cast<size_t>(count)].EnableObjects)
        if (o) o->SetActive(true);
}

void BasketBallPlay::Disable() {
    if (count < 0 || count >= static_cast<int>(ED.size())) return;
    for (const auto& o : ED[static_cast<size_t>(count)].DisableObjects)
        if (o) o->SetActive(false);
}
