// Registers the engine's own component types (and their enumerations) for scene files,
// editor-bound events and the automation interface. Called once before any scene is built;
// further calls do nothing.
#pragma once

namespace wf {

void RegisterEngineTypes();

}  // namespace wf
