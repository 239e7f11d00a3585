// A seat for a character who walks there by its route (a family member at the table): when the
// character named `name` arrives, it turns the seat's way after a second and sits a second later.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Collider;
}  // namespace wf

class PersonSit : public wf::Behaviour {
public:
    static constexpr float kTurnWait = 1;
    static constexpr float kSitWait = 1;

    std::string name;                     // object name of the sitter
    wf::Ref<wf::GameObject> SitPosition;  // only its rotation is used
    wf::Ref<wf::GameObject> Player;       // the sitter, set on entry

    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<PersonSit>& t);

private:
    wf::Sequence Sit(wf::Ref<wf::GameObject> sitter);
};
