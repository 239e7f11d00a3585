/*
 * Both helpers go through the markers on one object and accept null: one destroys them through the
 * object's engine, the other only disables them.
 */
#include "platform/minimap/MapMarker.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

void MapMarker::Reflect(wf::TypeBuilder<MapMarker>& t) {
    t.field("color", &MapMarker::color).field("size", &MapMarker::size);
}

void MapMarker::RemoveFrom(wf::GameObject* object) {
    if (!object) return;
    for (auto* marker : object->GetComponents<MapMarker>()) object->engine().Destroy(marker);
}

void MapMarker::SwitchOff(wf::GameObject* object) {
    if (!object) return;
    for (auto* marker : object->GetComponents<MapMarker>()) marker->SetEnabled(false);
}
