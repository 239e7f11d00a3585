#pragma once

// Registers every component type of src/wardrobe with the engine's type registry.
void RegisterWardrobeTypes();
