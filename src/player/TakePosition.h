// A marked pose in a level part: when it starts it puts the chosen character (If_Player) or
// `Obj` there and can send it off, driving with its AI driver (CarNav) or walking with its route
// walker (meshOn), towards `Destination`. Then the component removes itself; its object stays.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class GameManager;

class TakePosition : public wf::Behaviour {
public:
    static constexpr float kDrivingDrag = 0.05f;

    bool If_Player = false;
    wf::Ref<wf::GameObject> Obj;
    bool meshOn = false;
    bool CarNav = false;  // wins over meshOn
    wf::Ref<wf::GameObject> Destination;
    float CarSpeed = 0;         // the AI car's top speed
    float playerAnimSpeed = 0;  // animator speed while walking; left alone unless above 0
    wf::Ref<GameManager> GM;

    void Start() override;

    static void Reflect(wf::TypeBuilder<TakePosition>& t);
};
