#include "uianim/UiAnimTypes.h"

void RegisterUiAnimTypes() {}
