/*
 * Parses the command line, plans the run, then plays it headless when asked and otherwise in a
 * window. When the window program gives no exit code, the same plan becomes a headless demo.
 */
#include "app/program.h"

#include "app/command_line.h"
#include "app/headless_program.h"
#include "app/quit_signals.h"
#include "app/run_plan.h"
#include "app/window_program.h"
#include "engine/core/log.h"

namespace app {

namespace {

constexpr int kBadReplayExit = 2;

// What a player who started the game without a display gets: a short run of the scene and a picture of it.
int runHeadlessDemo(ProgramOptions options, RunPlan plan) {
  options.headless = true;
  // A count already set by the command line or a replay is kept.
  if (!plan.frames) plan.frames = kDefaultHeadlessFrames;
  if (options.screenshotFile.empty())
    options.screenshotFile = plan.pictureDir / "screenshots" / "headless-demo.png";
  engine::logInfo("headless demo: " + std::to_string(*plan.frames) + " frames of scene " +
                  std::to_string(plan.scene));
  return runHeadlessProgram(options, plan);
}

}  // namespace

int runProgram(int argc, const char* const* argv, const engine::WriteFaults* faults) {
  CommandLine commandLine = parseCommandLine(argc, argv);
  if (!commandLine.options) return commandLine.exitCode;
  commandLine.options->writeFaults = faults;
  const ProgramOptions& options = *commandLine.options;
  // Made before planning, so a signal that arrives while the replay loads is noted rather than
  // ending the process.
  QuitSignals quitSignals;
  std::string error;
  std::optional<RunPlan> plan = planRun(options, &error);
  if (!plan) {
    engine::logError(error);
    return kBadReplayExit;
  }
  if (options.headless) return runHeadlessProgram(options, *plan);
  // This tests whether a code is present, not its value: 0 also returns here, and only an empty
  // result goes on to the demo.
  if (std::optional<int> exitCode = runWindowProgram(options, *plan)) return *exitCode;
  return runHeadlessDemo(options, *plan);
}

}  // namespace app
