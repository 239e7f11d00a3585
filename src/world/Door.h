// A scripted door leaf that swings away from whoever opens it, or slides aside. Its rest pose is
// taken when it is created; opening and closing are per-frame interpolations that can interrupt
// each other and go on from wherever the leaf is. DoorTrigger opens and closes it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

class Door : public wf::Behaviour {
public:
    bool IsOpen = false;  // set when a movement starts, not when it ends
    bool IsRotatingDoor = true;
    float Speed = 1;      // interpolation progress per second
    bool x_axis = false;  // swing about the world z axis instead of y
    float RotationAmount = 90;
    float ForwardDirection = 0;  // side-test threshold: at or above it the swing is positive
    wf::vec3 SlideDirection{0, 0, -1};
    float SlideAmount = 1.9f;
    wf::vec3 StartRotation{0.0f};  // euler degrees of the rest pose
    wf::vec3 StartPosition{0.0f};
    wf::vec3 Forward{0.0f};  // the leaf's right direction at rest

    void Awake() override;

    void Open(wf::vec3 UserPosition);
    void Close();

    static void Reflect(wf::TypeBuilder<Door>& t);

private:
    wf::Sequence DoRotationOpen(float forwardAmount);
    wf::Sequence DoSlidingOpen();
    wf::Sequence DoRotationClose();
    wf::Sequence DoSlidingClose();
    wf::Sequence Rotate(wf::quat from, wf::quat to);
    wf::Sequence Slide(wf::vec3 from, wf::vec3 to);
    void Restart(wf::Sequence movement);

    wf::SequenceHandle animation_;
};
