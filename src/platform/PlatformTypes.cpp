#include "platform/PlatformTypes.h"

#include "engine/TypeRegistry.h"
#include "platform/touch/TouchButton.h"
#include "platform/touch/TouchJoystick.h"
#include "platform/tween/Ease.h"

void RegisterPlatformTypes() {
    tween::RegisterEase();
    wf::Register<TouchJoystick>("TouchJoystick");
    wf::Register<TouchButton>("TouchButton");
}
