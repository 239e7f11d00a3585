// A camera that circles its target: it looks at it and slides sideways at 1 m/s.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}

class LookMe : public wf::Behaviour {
public:
    static constexpr float kSideSpeed = 1;  // metres per second

    wf::Ref<wf::GameObject> Target;

    void Update() override;

    static void Reflect(wf::TypeBuilder<LookMe>& t);
};
