#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct ScreenSize {
  int width = 1280;
  int height = 720;
  bool operator==(const ScreenSize&) const = default;
};

/// "1280x720" (also "1280X720"); each side from 16 to 16384 pixels.
std::optional<ScreenSize> parseScreenSize(std::string_view text);

/// What the player asked for on the command line. Unset optionals take their defaults later, when it is
/// known whether a replay supplies them.
struct ProgramOptions {
  bool headless = false;
  std::optional<int> scene;
  std::optional<int> frames;
  std::optional<uint64_t> seed;
  bool autoplay = false;
  std::optional<std::string> dataDir;
  std::filesystem::path reportFile;
  std::filesystem::path screenshotFile;
  std::filesystem::path recordFile;
  std::filesystem::path replayFile;
  std::optional<ScreenSize> size;
};

struct CommandLine {
  /// Empty when the program should stop at once with exitCode: --help (0) or a bad option (non-zero,
  /// after saying what was wrong).
  std::optional<ProgramOptions> options;
  int exitCode = 0;
};

CommandLine parseCommandLine(int argc, const char* const* argv);

}  // namespace app
