#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/placements.h"

namespace engine {
struct WriteFaults;
}

namespace app {

struct ScreenSize {
  int width = 1280;
  int height = 720;
  bool operator==(const ScreenSize&) const = default;
};

/// "1280x720" (also "1280X720"); each side from 16 to 16384 pixels.
std::optional<ScreenSize> parseScreenSize(std::string_view text);
/// The index of a scene the game has, in decimal; nullopt for anything else.
std::optional<int> parseSceneIndex(std::string_view text);
/// A seed from 0 to 2^64-1 in decimal; nullopt for a sign, a fraction or a number past 64 bits.
std::optional<uint64_t> parseSeed(std::string_view text);
/// "there is no scene 7; the scenes are 0 Title, ...", for a scene index that came from a file.
std::string unknownSceneMessage(int index);

/// What the player asked for on the command line. Unset optionals take their defaults later, when it is
/// known whether a replay supplies them.
struct ProgramOptions {
  bool headless = false;
  std::optional<int> scene;
  std::optional<int> frames;
  std::optional<uint64_t> seed;
  bool autoplay = false;
  /// The left mouse button is one finger on a touch screen: the on-screen controls stay and the mouse
  /// neither aims nor fires (--touch-mouse).
  bool touchMouse = false;
  std::optional<std::string> dataDir;
  std::filesystem::path reportFile;
  std::filesystem::path screenshotFile;
  std::filesystem::path recordFile;
  std::filesystem::path replayFile;
  std::optional<ScreenSize> size;
  /// Templates set down round the soldier when the first scene starts (--place, repeatable).
  std::vector<Placement> placements;
  /// Not from the command line: tests make every write of the named files fail this way (a full disk).
  const engine::WriteFaults* writeFaults = nullptr;
};

struct CommandLine {
  /// Empty when the program should stop at once with exitCode: --help (0) or a bad option (non-zero,
  /// after saying what was wrong).
  std::optional<ProgramOptions> options;
  int exitCode = 0;
};

CommandLine parseCommandLine(int argc, const char* const* argv);

}  // namespace app
