#include "platform/PlatformTypes.h"

#include "engine/TypeRegistry.h"
#include "platform/touch/TouchButton.h"
#include "platform/touch/TouchJoystick.h"

void RegisterPlatformTypes() {
    wf::Register<TouchJoystick>("TouchJoystick");
    wf::Register<TouchButton>("TouchButton");
}
