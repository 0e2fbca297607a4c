/*
 * Turns the program's arguments into ProgramOptions, or into an exit code when the program should
 * stop at once. Options that need a strict format are taken as text: a check runs the matching
 * parse function while CLI11 reads the arguments, and the same function converts the text once
 * parsing has succeeded. The parse functions return nullopt for bad text instead of throwing, so
 * they also serve text from elsewhere. Optional fields are filled in only for options that were
 * really given.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>

#include "content/scenes/scene_list.h"

namespace app {

namespace {

std::optional<int> parseSide(std::string_view digits) {
  int value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops at the first character it cannot use, so comparing the end refuses "720p",
  // which would otherwise read as 720. Empty text fails with an error code, and a negative number
  // falls to the lower limit.
  if (ec != std::errc{} || end != digits.data() + digits.size() || value < 16 || value > 16384)
    return std::nullopt;
  return value;
}

std::string sceneListText() {
  std::string text;
  for (const content::SceneName& scene : content::kSceneNames) {
    if (!text.empty()) text += ", ";
    text += std::to_string(scene.index);
    text += " ";
    text += scene.name;
  }
  return text;
}

std::string sceneHelp() {
  std::string text = "Scene to start (default 0):";
  for (const content::SceneName& scene : content::kSceneNames) {
    text += "\n  ";
    text += std::to_string(scene.index);
    text += "  ";
    text += scene.name;
    text += ": ";
    text += scene.description;
  }
  return text;
}

}  // namespace

std::optional<int> parseSceneIndex(std::string_view text) {
  int index = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
  // The whole text must be a number and the number must be in the scene list; "1x" fails the first
  // test and a negative index is left to the second.
  if (ec != std::errc{} || end != text.data() + text.size() || !content::findSceneName(index))
    return std::nullopt;
  return index;
}

std::optional<uint64_t> parseSeed(std::string_view text) {
  // from_chars takes no sign, so "-1" is refused rather than wrapped to the largest seed.
  uint64_t seed = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
  // A number past 64 bits comes back as an error code, and "12.5" stops at the point, short of the
  // end.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return seed;
}

std::string unknownSceneMessage(int index) {
  return "there is no scene " + std::to_string(index) + "; the scenes are " + sceneListText();
}

std::optional<ScreenSize> parseScreenSize(std::string_view text) {
  // Splits at the first cross only: "1280x720x2" leaves "720x2" for the height, which parseSide
  // refuses, and "x720" leaves an empty width, refused as well.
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
  int frames = 0;
  std::string scene, seed, dataDir, size;
  cli.add_flag("--headless", o.headless, "Run the game without a window, at a fixed frame time");
  // The option pointers are kept so that, after parsing, count() can tell an option that was given
  // from one left out.
  CLI::Option* sceneOption =
      cli.add_option("--scene", scene, sceneHelp())->type_name("INDEX")->check([](const std::string& text) {
        // CLI11 takes an empty string from a check as acceptance and anything else as the message
        // to show.
        return parseSceneIndex(text) ? std::string{}
                                     : "there is no scene '" + text + "'; the scenes are " + sceneListText();
      });
  CLI::Option* framesOption =
      cli.add_option("--frames", frames, "Stop after this many frames (headless default: 600)")
          ->check(CLI::Range(1, std::numeric_limits<int>::max()));
  CLI::Option* seedOption =
      cli.add_option(
             "--seed", seed,
             "Seed of the game's random numbers, 0 to 2^64-1 (headless default 1; a window picks its own)")
          ->type_name("NUMBER")
          ->check([](const std::string& text) {
            return parseSeed(text) ? std::string{}
                                   : std::string{"expected a whole number from 0 to 18446744073709551615"};
          });
  cli.add_flag("--autoplay", o.autoplay, "Let a bot play the scene");
  cli.add_flag("--touch-mouse", o.touchMouse,
               "In a window, the left mouse button is one finger on a touch screen: press, drag and let go "
               "work the on-screen sticks and buttons, which stay shown; the mouse neither aims nor fires");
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
  std::vector<std::string> places;
  cli.add_option("--place", places,
                 "Set a template down when the first scene starts, X,Y from the soldier (repeatable), "
                 "e.g. PlayerTurret@2,1")
      ->type_name("NAME@X,Y")
      ->check([](const std::string& text) {
        return parsePlacement(text) ? std::string{} : std::string{"expected NAME@X,Y, e.g. PlayerTurret@2,1"};
      });
  try {
    // Asking for help also arrives here as a ParseError. The exit call prints the help or the
    // complaint and returns the matching code, which is 0 for help.
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return {std::nullopt, cli.exit(error)};
  }
  // Without the count test an absent --frames would be stored as 0 frames instead of staying unset
  // for a later default.
  if (sceneOption->count()) o.scene = parseSceneIndex(scene);
  if (framesOption->count()) o.frames = frames;
  if (seedOption->count()) o.seed = parseSeed(seed);
  if (dataOption->count()) o.dataDir = dataDir;
  if (sizeOption->count()) o.size = parseScreenSize(size);
  // The dereference relies on the check on --place, which has already run parsePlacement on each
  // of these texts.
  for (const std::string& place : places) o.placements.push_back(*parsePlacement(place));
  return {o, 0};
}

}  // namespace app
