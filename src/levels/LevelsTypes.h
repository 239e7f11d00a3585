#pragma once

// Registers every component type of src/levels with the engine's type registry.
void RegisterLevelsTypes();
