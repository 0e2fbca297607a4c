#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "engine/runtime/frame_times.h"
#include "engine/runtime/input_recording.h"

namespace content {
class GameSession;
}

namespace engine {
class ScratchFolder;
}

namespace app {

inline constexpr int kDefaultHeadlessFrames = 600;
/// The exit status of a run that could not write a file the player asked for (report, recording, picture).
inline constexpr int kFileNotWrittenExit = 1;

/// A run's settings once the command line and a replay are put together.
struct RunPlan {
  /// Where the run keeps its stores (preferences): the player's data folder, or for a replay without
  /// --data-dir a scratch folder that starts from the recording's stored values.
  std::filesystem::path dataDir;
  /// Where pictures go (F12, the headless demo): always the player's data folder.
  std::filesystem::path pictureDir;
  /// The replay's scratch folder, removed when the last copy of the plan goes.
  std::shared_ptr<engine::ScratchFolder> scratch;
  uint64_t seed = 1;
  int scene = 0;
  /// Frames to run; empty runs until the window closes (headless runs always have a count).
  std::optional<int> frames;
  float frameTime = 1.0f / 60.0f;
  std::optional<engine::InputRecording> replay;
};

/// The replay's seed, scene, frame count and frame time apply unless the command line names them. A window
/// that neither names a seed nor replays plays `windowSeed`; a headless run keeps the fixed default.
RunPlan combinePlan(const ProgramOptions& options, std::optional<engine::InputRecording> replay,
                    std::filesystem::path dataDir, uint64_t windowSeed);

/// A seed nobody chose, different at every call and in every process.
uint64_t freshSeed();

/// Reads the replay (when asked for) and resolves the data folder; a replay without --data-dir gets a
/// scratch folder holding the recording's stored values. Empty, with the reason in `error`, when the
/// replay cannot be read or its scratch folder made.
std::optional<RunPlan> planRun(const ProgramOptions& options, std::string* error);

/// The recording of a run that starts now: its seed, scene and frame time, and the stored values the session
/// began with. For a replay, says once when those differ from the recording's (the state will differ too).
engine::InputRecording startRecording(const content::GameSession& session, const RunPlan& plan, int scene);

/// Everything a run leaves behind: its recording, its report and a one-line summary on stdout. Returns
/// the exit code (0, or kFileNotWrittenExit when a requested file could not be written).
int finishRun(content::GameSession& session, const ProgramOptions& options, const RunPlan& plan,
              int framesRun, const engine::InputRecording* recording,
              const engine::FrameTimes* times = nullptr, const engine::FrameTimes* cpuTimes = nullptr);

}  // namespace app
