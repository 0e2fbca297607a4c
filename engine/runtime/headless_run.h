#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/runtime/frame_times.h"
#include "engine/runtime/input_recording.h"

namespace engine {

class Scene;

/// Runs the real frame loop without a window: a fixed frame time, the input of a replay (or none), and an
/// optional recording of what was fed in.
struct HeadlessRun {
  int frames = 600;
  float frameTime = 1.0f / 60.0f;
  const InputRecording* replay = nullptr;
  InputRecording* record = nullptr;
  /// Called before each frame with its input, so a bot (autoplay) can play; the input it leaves is what
  /// the frame sees and what gets recorded.
  std::function<void(Scene&, InputState&, int frame)> beforeFrame;
  /// Asked before each frame; true ends the run there (the program's quit signals).
  std::function<bool()> stopRequested;
  /// When set, gets the cost of each frame's tick in wall time: what a player waits, stalls included.
  FrameTimes* times = nullptr;
  /// When set, gets the processor time the running thread spent on each tick: the frame's own work, which
  /// a busy machine taking the processor away in the middle of a frame does not inflate.
  FrameTimes* cpuTimes = nullptr;
};

/// Runs the frames and returns how many ran (fewer when the game asked to quit).
int runHeadless(Scene& scene, const HeadlessRun& run);

}  // namespace engine
