#include "progress/ProgressTypes.h"

void RegisterProgressTypes() {}
