#pragma once

// Registers every component type of src/story with the engine's type registry.
void RegisterStoryTypes();
