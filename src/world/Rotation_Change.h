// Turns the character named Pname to this object's facing when it walks in (a diner turning to
// the table).
#pragma once

#include <string>

#include "engine/Component.h"

namespace wf {
class Collider;
}

class Rotation_Change : public wf::Behaviour {
public:
    std::string Pname;

    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<Rotation_Change>& t);
};
