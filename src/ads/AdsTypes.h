#pragma once

// Registers every component type of src/ads with the engine's type registry.
void RegisterAdsTypes();
