// A stop where the car picks up (or drops off) the children: the car brakes to a halt, the
// screen fades while the scenery changes (the children get in), and the drive goes on towards
// the next stop with a line on the dashboard.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Text;
}  // namespace wf
class GameManager;

class PickKids : public wf::Behaviour {
public:
    static constexpr float kStopDrag = 5;
    static constexpr float kDrag = 0.05f;
    static constexpr double kStopSeconds = 2;
    static constexpr double kFadeSeconds = 1;

    wf::Ref<wf::GameObject> Next;
    wf::Ref<GameManager> GM;
    wf::Ref<wf::Text> addedText;
    std::string Statement;
    bool ControlStop = false;  // leave the dashboard off afterwards
    std::vector<wf::Ref<wf::GameObject>> Enables;
    std::vector<wf::Ref<wf::GameObject>> Disables;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    void EnableObjects();
    void DisableObjects();

    static void Reflect(wf::TypeBuilder<PickKids>& t);

private:
    wf::Sequence Stop();
    void SetCarDrag(float drag) const;
};
