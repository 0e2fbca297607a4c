#pragma once

namespace app {

/// The whole program: parse the command line, then play in a window, or headless when asked to or when
/// there is no display. Returns the process exit code.
int runProgram(int argc, const char* const* argv);

}  // namespace app
