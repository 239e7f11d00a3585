// Switches two lists when it starts, and again whenever ItemChange_end is called (a button, an
// animation's end): the off list first, then the on list, so an object in both ends up on.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}

class on_off_items : public wf::Behaviour {
public:
    std::vector<wf::Ref<wf::GameObject>> OnItems_end;
    std::vector<wf::Ref<wf::GameObject>> OffItems_end;

    void Start() override;
    void ItemChange_end();

    static void Reflect(wf::TypeBuilder<on_off_items>& t);
};
