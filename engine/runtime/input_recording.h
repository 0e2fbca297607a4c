#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/persist/preferences.h"

namespace engine {

/// What a recording may hold: a larger file is refused before it is read, and so is a file of more frames
/// (about four and a half hours at 60 frames a second) or a frame time outside these bounds.
inline constexpr std::size_t kLargestRecordingBytes = 32 * 1024 * 1024;
inline constexpr std::size_t kMostRecordedFrames = 1'000'000;
inline constexpr float kShortestFrameTime = 0.001f;
inline constexpr float kLongestFrameTime = 0.1f;
/// The longest save text a recording may carry: as long as a save file may be.
inline constexpr std::size_t kLargestRecordedSave = 1 << 20;

/// The input of a run, frame by frame, so that a replay feeds the game exactly what a player did.
struct InputRecording {
  uint64_t seed = 1;
  int scene = 0;
  float frameTime = 1.0f / 60.0f;
  /// The stored values (coins, stage, ...) the run started from, so a replay starts from them too. A file
  /// written before they were kept has none: its run started from the defaults.
  PreferenceValues stored;
  /// The text of the save file (what the player owned, wore and carried) the run started from, so a replay
  /// fights with the same kit. None: the run began without a save it could read, or the recording was made
  /// before saves were kept; its replay starts from the starting kit.
  std::optional<std::string> save;
  std::vector<InputState> frames;

  /// The input of a frame; past the end, no input at all.
  InputState frame(size_t index) const { return index < frames.size() ? frames[index] : InputState{}; }
};

std::string toJson(const InputRecording& recording);
/// Null (with the reason in `error`, naming the first bad field, e.g. "frames[12].move[0]: 1e+39 is outside
/// [-1, 1]") for text that is not a recording a device could have made.
std::optional<InputRecording> recordingFromJson(const std::string& text, std::string* error = nullptr);

struct WriteFaults;

/// Writes the recording as a file the player named (see writeNamedFile).
bool saveRecording(const InputRecording& recording, const std::filesystem::path& path,
                   std::string* error = nullptr, const WriteFaults* faults = nullptr);
std::optional<InputRecording> loadRecording(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
