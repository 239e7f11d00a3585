#include "menus/MenusTypes.h"

#include "engine/TypeRegistry.h"
#include "menus/LoadingCanvas.h"
#include "menus/LoadingScript.h"

void RegisterMenusTypes() {
    wf::Register<LoadingCanvas>("LoadingCanvas");
    wf::Register<LoadingScript>("LoadingScript");
}
