// A pick-up spot: while the player stands in it the pick button is up; picking hides the button,
// shuts the spot's volume, fades the white flash out (0.03 of alpha a frame), then removes the
// spot and shows the next spot's marker.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Image;
class Collider;
}  // namespace wf
class GameManager;

class FlashPicks : public wf::Behaviour {
public:
    static constexpr float kFadeStep = 0.03f;
    static constexpr float kFadeWait = 0.00006f;

    wf::Ref<wf::GameObject> PickBtn;       // calls pickAllItems
    wf::Ref<wf::Image> FlashImage;         // faded through its canvas group
    wf::Ref<wf::GameObject> NextParticle;  // may be empty
    wf::Ref<GameManager> GM;

    void Start() override;
    void OnTriggerStay(wf::Collider& other) override;
    void OnTriggerExit(wf::Collider& other) override;
    void pickAllItems();

    static void Reflect(wf::TypeBuilder<FlashPicks>& t);

private:
    wf::Sequence Flash();
    bool picked_ = false;
};
