#pragma once

// Registers every component type of src/progress with the engine's type registry.
void RegisterProgressTypes();
