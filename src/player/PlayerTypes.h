#pragma once

// Registers every component type of src/player with the engine's type registry.
void RegisterPlayerTypes();
