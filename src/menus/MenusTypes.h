#pragma once

// Registers every component type of src/menus with the engine's type registry.
void RegisterMenusTypes();
