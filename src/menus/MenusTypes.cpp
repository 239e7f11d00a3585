#include "menus/MenusTypes.h"

void RegisterMenusTypes() {}
