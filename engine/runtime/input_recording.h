#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input.h"

namespace engine {

/// The input of a run, frame by frame, so that a replay feeds the game exactly what a player did.
struct InputRecording {
  uint64_t seed = 1;
  int scene = 0;
  float frameTime = 1.0f / 60.0f;
  std::vector<InputState> frames;

  /// The input of a frame; past the end, no input at all.
  InputState frame(size_t index) const { return index < frames.size() ? frames[index] : InputState{}; }
};

std::string toJson(const InputRecording& recording);
/// Null (with the reason in `error`) for text that is not a recording.
std::optional<InputRecording> recordingFromJson(const std::string& text, std::string* error = nullptr);

struct WriteFaults;

/// Writes the recording as a file the player named (see writeNamedFile).
bool saveRecording(const InputRecording& recording, const std::filesystem::path& path,
                   std::string* error = nullptr, const WriteFaults* faults = nullptr);
std::optional<InputRecording> loadRecording(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
