#pragma once

#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/run_plan.h"

namespace engine {
struct WriteFaults;
class Scene;
class SpriteLibrary;
}  // namespace engine

namespace app {

/// Runs the planned frames without a window at the plan's fixed frame time, then writes the screenshot,
/// recording and report asked for. Returns the exit code (128 + the signal when a quit signal cut it short).
int runHeadlessProgram(const ProgramOptions& options, const RunPlan& plan);

/// Draws the scene as it is now with the software renderer, in memory under SDL's dummy video driver, and
/// writes it as a PNG. False with a sentence in `error` when it cannot.
bool writeHeadlessScreenshot(engine::Scene& scene, engine::SpriteLibrary& sprites,
                             const std::filesystem::path& file, std::string* error,
                             const engine::WriteFaults* faults = nullptr);

}  // namespace app
