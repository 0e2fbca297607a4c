#pragma once

#include <optional>

#include "app/command_line.h"
#include "app/run_plan.h"

namespace app {

/// Plays in a desktop window until it is closed, the game asks to quit or the planned frames have run.
/// Empty (after saying why) when no display can be opened, so the caller can run headless instead.
std::optional<int> runWindowProgram(const ProgramOptions& options, const RunPlan& plan);

}  // namespace app
