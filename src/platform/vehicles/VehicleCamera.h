// The car camera: rides behind and above a car, turning with it a little later than the car
// does, and looks at a point just above the car's roof. It snaps into place when it is switched
// on, so a cut to the car never starts with a sweep across the town.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}

class VehicleCamera : public wf::Behaviour {
public:
    wf::Ref<wf::GameObject> target;
    float distance = 7;
    float height = 3;
    float lookHeight = 1;
    // How quickly it catches up with the car, per second; 0 follows rigidly.
    float followSpeed = 5;

    void OnEnable() override;
    void LateUpdate() override;

    static void Reflect(wf::TypeBuilder<VehicleCamera>& t);

private:
    void Place(float blend);
};
