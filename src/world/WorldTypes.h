#pragma once

// Registers every component type of src/world with the engine's type registry.
void RegisterWorldTypes();
