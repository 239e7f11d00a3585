// Where walking characters leave the scene (a shop door): every character tagged "OtherPlayers"
// that enters is switched off. The player passes through untouched.
#pragma once

#include "engine/Component.h"

namespace wf {
class Collider;
}

class HideMe : public wf::Behaviour {
public:
    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<HideMe>& t);
};
