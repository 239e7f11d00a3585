#include "levels/WinStatement.h"

// Nothing to do: the component exists so that scenes can carry it.
