// The whole `wrenfield` program behind main(), on given streams so tests can run it in-process.
#pragma once

#include <iosfwd>

namespace wf {

// Exit status: 0 the run ended normally (and --help, --version), 1 the game could not run (the
// start scene failed to load), 2 a bad command line.
int RunWrenfield(int argc, const char* const* argv, std::istream& in, std::ostream& out,
                 std::ostream& err);

}  // namespace wf
