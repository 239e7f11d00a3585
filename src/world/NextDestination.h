// A waypoint of a walking route: a character tagged "OtherPlayers" that walks into it is sent on
// to `Next` after `delay` seconds, and `Next` becomes the active waypoint. A route is a chain of
// these of which only the current one is active, unless `Notoff` keeps one on for every passer.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Collider;
}  // namespace wf

class NextDestination : public wf::Behaviour {
public:
    wf::Ref<wf::GameObject> Next;  // the following waypoint and the walker's next target
    wf::Ref<wf::GameObject> temp;  // the last character that arrived
    float delay = 0;
    bool Notoff = false;  // stays active after use

    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<NextDestination>& t);

private:
    wf::Sequence SendOn();
};
