// An animated building door the player passes through on her own: on entry she turns to face
// through it and walks while the door's animation opens it, and the scenery on the far side is
// switched on (an interior, say). The volume stays shut to her until the door has closed again.
// Other walking characters and scripted camera rigs ("TCam") open it too.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class Animator;
class GameObject;
}  // namespace wf
class GameManager;

class OutsideDoor : public wf::Behaviour {
public:
    static constexpr double kWalkSeconds = 1.5;
    static constexpr double kSettleSeconds = 0.5;
    static constexpr double kOtherSeconds = 3;
    static constexpr double kCameraSeconds = 2;

    std::vector<wf::Ref<wf::GameObject>> Enables;
    std::vector<wf::Ref<wf::GameObject>> Disables;
    wf::Ref<wf::Animator> DoorAnim;
    wf::Ref<wf::GameObject> ObjPosition;  // the player takes its rotation
    wf::Ref<wf::GameObject> Player;       // who came in last
    wf::Ref<GameManager> GM;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    // Each switches only while the minimap follows the girl on foot, so driving past does not
    // change the scenery.
    void EnableObjects();
    void DisableObjects();

    static void Reflect(wf::TypeBuilder<OutsideDoor>& t);

private:
    wf::Sequence CloseAfter(double seconds, bool reopenVolume);
};
