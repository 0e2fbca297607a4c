#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>

namespace app {

namespace {

std::optional<int> parseSide(std::string_view digits) {
  int value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc{} || end != digits.data() + digits.size() || value < 16 || value > 16384)
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<ScreenSize> parseScreenSize(std::string_view text) {
  size_t cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) return std::nullopt;
  std::optional<int> width = parseSide(text.substr(0, cross));
  std::optional<int> height = parseSide(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return ScreenSize{*width, *height};
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CLI::App cli{"Hardpoint: a top-down shooter. With no display it runs a short headless demo instead."};
  cli.name("hardpoint");
  ProgramOptions o;
  int scene = 0, frames = 0;
  uint64_t seed = 1;
  std::string dataDir, size;
  cli.add_flag("--headless", o.headless, "Run the game without a window, at a fixed frame time");
  CLI::Option* sceneOption =
      cli.add_option("--scene", scene, "Scene to start: 0 the menu, 1 and 2 the stages")
          ->check(CLI::Range(0, 1000));
  CLI::Option* framesOption =
      cli.add_option("--frames", frames, "Stop after this many frames (headless default: 600)")
          ->check(CLI::Range(1, std::numeric_limits<int>::max()));
  CLI::Option* seedOption = cli.add_option("--seed", seed, "Seed of the game's random numbers (default 1)");
  cli.add_flag("--autoplay", o.autoplay, "Let a bot play the scene");
  CLI::Option* dataOption =
      cli.add_option("--data-dir", dataDir, "Folder for preferences, saves and screenshots");
  cli.add_option("--report", o.reportFile, "Write a JSON report of the run here");
  cli.add_option("--screenshot", o.screenshotFile, "Write the last frame of the run here as a PNG");
  cli.add_option("--record", o.recordFile, "Record the input of every frame here");
  cli.add_option("--replay", o.replayFile, "Play back a recorded input file");
  CLI::Option* sizeOption =
      cli.add_option("--size", size, "Screen size WIDTHxHEIGHT (headless default 1280x720)")
          ->check([](const std::string& text) {
            return parseScreenSize(text) ? std::string{}
                                         : std::string{"expected WIDTHxHEIGHT, e.g. 1280x720"};
          });
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return {std::nullopt, cli.exit(error)};
  }
  if (sceneOption->count()) o.scene = scene;
  if (framesOption->count()) o.frames = frames;
  if (seedOption->count()) o.seed = seed;
  if (dataOption->count()) o.dataDir = dataDir;
  if (sizeOption->count()) o.size = parseScreenSize(size);
  return {o, 0};
}

}  // namespace app
