// Whole runs of the program in-process, as a player or CI starts them.
#include "app/program.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/command_line.h"
#include "app/sdl_handles.h"
#include "sdl_test_env.h"

using namespace app;
using namespace app::testing;

namespace {

struct ProgramRun {
  int exitCode = 0;
  std::string out;
  std::string err;
};

ProgramRun runWith(std::vector<std::string> args) {
  useDummyDrivers();
  args.insert(args.begin(), "hardpoint");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  ProgramRun run;
  run.exitCode = runProgram(static_cast<int>(argv.size()), argv.data());
  run.out = ::testing::internal::GetCapturedStdout();
  run.err = ::testing::internal::GetCapturedStderr();
  return run;
}

nlohmann::json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

// Width and height of a PNG as SDL_image reads it back; zero when it is no picture.
ScreenSize pngSize(const std::filesystem::path& file) {
  SurfaceHandle picture(IMG_Load(file.c_str()));
  return picture ? ScreenSize{picture->w, picture->h} : ScreenSize{0, 0};
}

}  // namespace

TEST(HeadlessRun, WritesTheReportAndTheScreenshotAskedFor) {
  TempFolder folder;
  ProgramRun run = runWith({"--headless", "--frames", "30", "--seed", "7", "--size", "640x360", "--data-dir",
                            folder.path().string(), "--report", (folder / "report.json").string(),
                            "--screenshot", (folder / "shot.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  nlohmann::json report = readJson(folder / "report.json");
  for (const char* key : {"scene", "frames", "gameTime", "seed", "entities", "stateHash", "texts"})
    EXPECT_TRUE(report.contains(key)) << key;
  EXPECT_EQ(report["frames"], 30);
  EXPECT_EQ(report["seed"], 7);
  EXPECT_NEAR(report["gameTime"].get<double>(), 0.5, 1e-3);
  ASSERT_TRUE(std::filesystem::exists(folder / "shot.png"));
  EXPECT_GT(std::filesystem::file_size(folder / "shot.png"), 1000u);
  EXPECT_EQ(pngSize(folder / "shot.png"), (ScreenSize{640, 360}));
  EXPECT_NE(run.out.find("30 frames"), std::string::npos) << "one-line summary: " << run.out;
}

TEST(HeadlessRun, ARecordingReplaysToTheSameStateWithItsOwnSeedAndScene) {
  TempFolder folder;
  ProgramRun recorded =
      runWith({"--headless", "--frames", "40", "--seed", "11", "--data-dir", folder.path().string(),
               "--record", (folder / "input.json").string(), "--report", (folder / "first.json").string()});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  ProgramRun replayed =
      runWith({"--headless", "--data-dir", folder.path().string(), "--replay",
               (folder / "input.json").string(), "--report", (folder / "second.json").string()});
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
  nlohmann::json first = readJson(folder / "first.json"), second = readJson(folder / "second.json");
  EXPECT_EQ(second["seed"], 11);
  EXPECT_EQ(second["frames"], 40);
  EXPECT_EQ(second["stateHash"], first["stateHash"]);
}

TEST(HeadlessRun, ABadReplayFileStopsWithAMessage) {
  TempFolder folder;
  std::ofstream(folder / "broken.json") << "{ this is not a recording";
  struct Case {
    const char* name;
    std::filesystem::path file;
  };
  for (const Case& c :
       {Case{"not a recording", folder / "broken.json"}, Case{"missing", folder / "nothing.json"}}) {
    ProgramRun run =
        runWith({"--headless", "--data-dir", folder.path().string(), "--replay", c.file.string()});
    EXPECT_EQ(run.exitCode, 2) << c.name;
    EXPECT_NE(run.err.find("cannot replay " + c.file.string()), std::string::npos)
        << c.name << ": " << run.err;
  }
}

TEST(HeadlessRun, AnUnwritableScreenshotIsReportedAndFailsTheRun) {
  TempFolder folder;
  // A file where the screenshot's folder should be: no permission trick, so it holds for root too.
  std::ofstream(folder / "occupied") << "a file, not a folder";
  ProgramRun run =
      runWith({"--headless", "--frames", "5", "--data-dir", folder.path().string(), "--screenshot",
               (folder / "occupied" / "shot.png").string(), "--report", (folder / "report.json").string()});
  EXPECT_EQ(run.exitCode, 1) << "a picture asked for and not written is a failure: " << run.err;
  EXPECT_EQ(run.out.find("screenshot in"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("cannot write the screenshot"), std::string::npos) << run.err;
  EXPECT_TRUE(std::filesystem::exists(folder / "report.json"));
}

TEST(WindowRun, PlaysTheAskedFramesAndSavesTheLastOne) {
  // SDL's dummy video driver opens windows that show nothing, so the windowed loop runs as it would on a
  // desk.
  TempFolder folder;
  ProgramRun run =
      runWith({"--frames", "5", "--size", "480x270", "--data-dir", folder.path().string(), "--screenshot",
               (folder / "window.png").string(), "--report", (folder / "report.json").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(readJson(folder / "report.json")["frames"], 5);
  EXPECT_EQ(pngSize(folder / "window.png"), (ScreenSize{480, 270}));
}

TEST(WindowRun, WithoutADisplayItRunsAHeadlessDemoAndSaysWhereItsPictureIs) {
  TempFolder folder;
  std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  std::string wayland = getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "";
  useDummyDrivers();
  // Nobody names a driver, as on a desk: SDL then finds only drivers that show nothing.
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  std::vector<const char*> argv{"hardpoint", "--frames", "20", "--data-dir", folder.path().c_str()};
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  int exitCode = runProgram(static_cast<int>(argv.size()), argv.data());
  std::string out = ::testing::internal::GetCapturedStdout();
  std::string err = ::testing::internal::GetCapturedStderr();
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
  useDummyDrivers();
  if (err.find("no display") == std::string::npos) GTEST_SKIP() << "this machine has a display of its own";
  EXPECT_EQ(exitCode, 0) << err;
  std::filesystem::path picture = folder.path() / "screenshots" / "headless-demo.png";
  EXPECT_TRUE(std::filesystem::exists(picture));
  EXPECT_NE(out.find(picture.string()), std::string::npos) << out;
  EXPECT_NE(out.find("20 frames"), std::string::npos) << out;
}
