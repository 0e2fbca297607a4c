#pragma once

namespace engine {
struct WriteFaults;
}

namespace app {

/// The whole program: parse the command line, then play in a window, or headless when asked to or when
/// there is no display. Returns the process exit code. `faults` (tests only) make every write of a file the
/// player named fail that way.
int runProgram(int argc, const char* const* argv, const engine::WriteFaults* faults = nullptr);

}  // namespace app
