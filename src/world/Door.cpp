#include "world/Door.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

void Door::Reflect(wf::TypeBuilder<Door>& t) {
    t.field("IsOpen", &Door::IsOpen)
        .field("IsRotatingDoor", &Door::IsRotatingDoor)
        .field("Speed", &Door::Speed)
        .field("x_axis", &Door::x_axis)
        .field("RotationAmount", &Door::RotationAmount)
        .field("ForwardDirection", &Door::ForwardDirection)
        .field("SlideDirection", &Door::SlideDirection)
        .field("SlideAmount", &Door::SlideAmount)
        .field("StartRotation", &Door::StartRotation)
        .field("StartPosition", &Door::StartPosition)
        .field("Forward", &Door::Forward);
}

void Door::Awake() {
    StartRotation = transform().eulerAngles();
    Forward = transform().right();
    StartPosition = transform().position();
}

void Door::Open(wf::vec3 UserPosition) {
    if (IsOpen) return;
    if (IsRotatingDoor) {
        const wf::vec3 toUser = UserPosition - transform().position();
        const float length = glm::length(toUser);
        // Someone standing exactly on the hinge has no side: treat it as the threshold.
        const float forwardAmount =
            length > 0 ? glm::dot(Forward, toUser / length) : ForwardDirection;
        Restart(DoRotationOpen(forwardAmount));
    } else {
        Restart(DoSlidingOpen());
    }
}

void Door::Close() {
    if (!IsOpen) return;
    Restart(IsRotatingDoor ? DoRotationClose() : DoSlidingClose());
}

void Door::Restart(wf::Sequence movement) {
    StopSequence(animation_);
    animation_ = StartSequence(std::move(movement));
}

wf::Sequence Door::DoRotationOpen(float forwardAmount) {
    const wf::quat from = transform().rotation();
    const float angle = forwardAmount >= ForwardDirection ? RotationAmount : -RotationAmount;
    // An open leaf keeps only the angle it swings on; the rest pose comes back on closing.
    const wf::vec3 euler =
        x_axis ? wf::vec3(0, 0, StartRotation.z + angle) : wf::vec3(0, StartRotation.y + angle, 0);
    IsOpen = true;
    co_await Rotate(from, wf::EulerToQuat(euler));
}

wf::Sequence Door::DoSlidingOpen() {
    const wf::vec3 to = StartPosition + SlideDirection * SlideAmount;
    const wf::vec3 from = transform().position();
    IsOpen = true;
    co_await Slide(from, to);
}

wf::Sequence Door::DoRotationClose() {
    const wf::quat from = transform().rotation();
    IsOpen = false;
    co_await Rotate(from, wf::EulerToQuat(StartRotation));
}

wf::Sequence Door::DoSlidingClose() {
    const wf::vec3 from = transform().position();
    IsOpen = false;
    co_await Slide(from, StartPosition);
}

// The pose at t = 1 is never set: the loop ends as soon as t reaches it, so the leaf rests a
// frame short of the end pose.
wf::Sequence Door::Rotate(wf::quat from, wf::quat to) {
    float t = 0;
    do {
        transform().SetRotation(glm::slerp(from, to, wf::Clamp01(t)));
        co_await wf::NextFrame();
        t += wf::Time::deltaTime() * Speed;
    } while (t < 1);
}

wf::Sequence Door::Slide(wf::vec3 from, wf::vec3 to) {
    float t = 0;
    do {
        transform().SetPosition(glm::mix(from, to, wf::Clamp01(t)));
        co_await wf::NextFrame();
        t += wf::Time::deltaTime() * Speed;
    } while (t < 1);
}
