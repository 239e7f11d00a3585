// Where the car drops the girl off (at the school): the car that drives in brakes, and a
// second later the scenery of the arrival comes on.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
}
class GameManager;

class DropSchool : public wf::Behaviour {
public:
    static constexpr float kStopDrag = 5;
    static constexpr float kDrag = 0.05f;
    static constexpr double kStopSeconds = 1;

    wf::Ref<wf::GameObject> temp;  // the car that came in
    std::vector<wf::Ref<wf::GameObject>> enableObjects;
    wf::Ref<GameManager> GM;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    void Enables();

    static void Reflect(wf::TypeBuilder<DropSchool>& t);

private:
    wf::Sequence Arrive();
};
