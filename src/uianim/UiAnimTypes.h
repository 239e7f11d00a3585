#pragma once

// Registers every component type of src/uianim with the engine's type registry.
void RegisterUiAnimTypes();
