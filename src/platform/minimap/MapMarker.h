// A marker on the minimap: a coloured dot at its object's position, drawn while the component
// is enabled and its object active. Task points carry one; reaching them switches it off or
// removes it. Markers beyond the map's edge sit on the edge, pointing the way.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace wf {
class GameObject;
}

class MapMarker : public wf::Behaviour {
public:
    wf::Color color{1, 0.8f, 0.1f, 1};
    float size = 12;  // canvas pixels across

    // Removes every marker on the object (not below it); nothing when it has none.
    static void RemoveFrom(wf::GameObject* object);
    // Switches them off, keeping them for later.
    static void SwitchOff(wf::GameObject* object);

    static void Reflect(wf::TypeBuilder<MapMarker>& t);
};
