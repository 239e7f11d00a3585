#pragma once

// Registers every component type of src/minigames with the engine's type registry.
void RegisterMinigamesTypes();
