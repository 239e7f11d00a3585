/*
 * Fills the engine's type registry with the menu components in one call, pairing each class with a
 * string equal to its class name; a new component needs its own line here.
 */
#include "menus/MenusTypes.h"

#include "engine/TypeRegistry.h"
#include "menus/CLManager.h"
#include "menus/LoadingCanvas.h"
#include "menus/LoadingScript.h"
#include "menus/MainMenu.h"
#include "menus/MusicOn.h"
#include "menus/Setting_managment.h"
#include "menus/Share.h"

void RegisterMenusTypes() {
    wf::Register<LoadingCanvas>("LoadingCanvas");
    wf::Register<LoadingScript>("LoadingScript");
    wf::Register<MainMenu>("MainMenu");
    wf::Register<Setting_managment>("Setting_managment");
    wf::Register<MusicOn>("MusicOn");
    wf::Register<Share>("Share");
    wf::Register<CLManager>("CLManager");
}
