#pragma once

// Registers every component type of src/platform with the engine's type registry.
void RegisterPlatformTypes();
