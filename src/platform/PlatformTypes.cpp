/*
 * Puts the platform folder's eases and component types into their registries in one call.
 */
#include "platform/PlatformTypes.h"

#include "engine/TypeRegistry.h"
#include "platform/minimap/MapController.h"
#include "platform/minimap/MapMarker.h"
#include "platform/touch/TouchButton.h"
#include "platform/touch/TouchJoystick.h"
#include "platform/tween/Ease.h"
#include "platform/vehicles/CarAIControl.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/Speedometer.h"
#include "platform/vehicles/VehicleCamera.h"

// A new component type needs its own line here. The registered name is a separate string, so
// renaming a C++ class does not by itself change it.
void RegisterPlatformTypes() {
    tween::RegisterEase();
    wf::Register<TouchJoystick>("TouchJoystick");
    wf::Register<TouchButton>("TouchButton");
    wf::Register<CarController>("CarController");
    wf::Register<CarAIControl>("CarAIControl");
    wf::Register<VehicleCamera>("VehicleCamera");
    wf::Register<Speedometer>("Speedometer");
    wf::Register<MapController>("MapController");
    wf::Register<MapMarker>("MapMarker");
}
