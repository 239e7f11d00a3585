// Getting the game ready to run: every component type registered, and an engine set up from the
// command line (data folder, settings store, log, clock, network, content).
#pragma once

#include <string>
#include <vector>

namespace wf {

class Engine;
struct Options;
struct TypeInfo;

// Registers the engine's types and every game folder's. The only caller of the folders'
// registration functions; safe to call more than once (tests do).
void RegisterAllTypes();
// The component types of the game folders (not the engine's, not the platform's), in the order
// they were registered; empty until RegisterAllTypes has run.
const std::vector<const TypeInfo*>& GameComponentTypes();

// Where settings and the log live: --data-dir, else $XDG_DATA_HOME/wrenfield (when absolute),
// else $HOME/.local/share/wrenfield. The environment is passed in so tests can vary it.
std::string DataDirFor(const Options& options, const char* xdgDataHome, const char* home);
std::string DataDirFor(const Options& options);  // from the process environment

// Creates the data folder, logs to stderr and <data dir>/wrenfield.log, opens the settings store
// there and applies --clock, --offline and --content. Logging never touches stdout, which the
// automation interface keeps for its answers.
void PrepareEngine(Engine& engine, const Options& options, const std::string& dataDir);

// Detaches the run's log sinks (the log file and stderr), for a process that goes on after a run.
void EndRunLogging();

}  // namespace wf
