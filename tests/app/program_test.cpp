// Whole runs of the program in-process, as a player or CI starts them.
#include "app/program.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "app/sdl_handles.h"
#include "engine/persist/preferences.h"
#include "engine/runtime/input_recording.h"
#include "game/store/save_file.h"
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
  // The frames' own cost: a median no greater than the 99th percentile, and that no greater than the worst.
  // The same in processor time, which a busy machine does not inflate.
  for (const char* kind : {"frameMicros", "frameCpuMicros"}) {
    ASSERT_TRUE(report.contains(kind)) << kind;
    const nlohmann::json& micros = report[kind];
    EXPECT_GT(micros["median"].get<double>(), 0) << kind;
    EXPECT_LE(micros["median"].get<double>(), micros["p99"].get<double>()) << kind;
    EXPECT_LE(micros["p99"].get<double>(), micros["max"].get<double>()) << kind;
  }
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
  // From the recording's own stored values: the recorded run was the folder's first and greeted the player
  // with the store's welcome, which the same folder no longer shows once the store has been seeded.
  ProgramRun replayed = runWith({"--headless", "--replay", (folder / "input.json").string(), "--report",
                                 (folder / "second.json").string()});
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
  nlohmann::json first = readJson(folder / "first.json"), second = readJson(folder / "second.json");
  EXPECT_EQ(second["seed"], 11);
  EXPECT_EQ(second["frames"], 40);
  EXPECT_EQ(second["stateHash"], first["stateHash"]);
}

std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A run as the player whose home data folder is `home` (XDG_DATA_HOME), put back afterwards.
ProgramRun runAsPlayerAt(const std::filesystem::path& home, std::vector<std::string> args) {
  const std::string xdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  ProgramRun run = runWith(std::move(args));
  xdg.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  return run;
}

int scratchFoldersLeft(const std::filesystem::path& tmp) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(tmp))
    count += entry.path().filename().string().rfind("hardpoint-replay-", 0) == 0;
  return count;
}

// A recording keeps the stored values its run began from (here stage 3), and a replay starts from them in a
// scratch folder of its own: the same game on any machine, and the player's own store is never touched.
TEST(HeadlessRun, AReplayStartsFromTheRecordedStoreAndLeavesThePlayersAlone) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "recorder");
  std::ofstream(folder / "recorder" / "preferences") << engine::encodePreferences({{"Stage", 3}});
  ProgramRun recorded =
      runWith({"--headless", "--scene", "2", "--frames", "90", "--seed", "5", "--autoplay", "--data-dir",
               (folder / "recorder").string(), "--record", (folder / "input.json").string(), "--report",
               (folder / "first.json").string()});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  nlohmann::json first = readJson(folder / "first.json");
  EXPECT_EQ(first["stage"], 3);
  EXPECT_EQ(readJson(folder / "input.json")["stored"]["Stage"], 3) << "the recording keeps the stored stage";

  struct Case {
    const char* name;
    std::string playersStore;  // empty: the player has no data folder yet
  };
  const Case cases[] = {
      {"an empty data folder", ""},
      {"a player on another stage with coins", engine::encodePreferences({{"Coins", 50}, {"Stage", 0}})},
  };
  // Scratch folders are counted in a temporary folder of this test's own: other runs on the machine make
  // theirs in the shared one at any moment.
  std::filesystem::path tmp = folder / "tmp";
  std::filesystem::create_directories(tmp);
  struct TmpdirFor {
    std::string saved;
    explicit TmpdirFor(const std::filesystem::path& dir) : saved(getenv("TMPDIR") ? getenv("TMPDIR") : "") {
      setenv("TMPDIR", dir.c_str(), 1);
    }
    ~TmpdirFor() { saved.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", saved.c_str(), 1); }
  };
  std::optional<TmpdirFor> ownTmp(std::in_place, tmp);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::path home = folder / ("home-" + std::to_string(&c - cases));
    std::filesystem::create_directories(home / "hardpoint");
    if (!c.playersStore.empty()) std::ofstream(home / "hardpoint" / "preferences") << c.playersStore;
    ProgramRun replayed = runAsPlayerAt(home, {"--headless", "--replay", (folder / "input.json").string(),
                                               "--report", (folder / "second.json").string()});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    nlohmann::json second = readJson(folder / "second.json");
    EXPECT_EQ(second["stateHash"], first["stateHash"]);
    EXPECT_EQ(second["stage"], 3);
    if (c.playersStore.empty())
      EXPECT_FALSE(std::filesystem::exists(home / "hardpoint" / "preferences"));
    else
      EXPECT_EQ(fileBytes(home / "hardpoint" / "preferences"), c.playersStore) << "byte for byte";
  }
  ownTmp.reset();
  EXPECT_EQ(scratchFoldersLeft(tmp), 0) << "each replay removes its scratch folder";

  // Named with --data-dir, the folder's own values are used as they are, and the replay says they differ.
  std::filesystem::create_directories(folder / "elsewhere");
  ProgramRun elsewhere =
      runWith({"--headless", "--replay", (folder / "input.json").string(), "--data-dir",
               (folder / "elsewhere").string(), "--report", (folder / "third.json").string()});
  ASSERT_EQ(elsewhere.exitCode, 0) << elsewhere.err;
  EXPECT_NE(elsewhere.err.find("not the recording's"), std::string::npos) << elsewhere.err;
  EXPECT_NE(readJson(folder / "third.json")["stateHash"], first["stateHash"]) << "stage 0 is another map";
}

// A recording carries the save its run began with (here an arctic rifle and the smg carried second), and a
// replay wears that kit whatever save the player has, never touching the player's own file.
TEST(HeadlessRun, AReplayWearsTheRecordedKitWhateverSaveThePlayerHas) {
  TempFolder folder;
  const std::string kit =
      R"({"saveItems":[{"Weapon":{"instanceID":1},"Skin":{"instanceID":112},"equipid":2},)"
      R"({"Weapon":{"instanceID":3},"Skin":{"instanceID":130},"equipid":0}],)"
      R"("specificWeapons":[{"weapons":[0,2]},{"weapons":[0]}],)"
      R"("itemContainers":[{"Item":{"instanceID":1}},{"Item":{"instanceID":3}},{"Item":{"instanceID":8}}]})";
  const std::string starterKit =
      game::encodeSaveFile(R"({"itemContainers":[{"Item":{"instanceID":1}},{"Item":{"instanceID":2}},)"
                           R"({"Item":{"instanceID":8}}]})");
  auto writeStore = [](const std::filesystem::path& dir, const std::string& saveFile) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "preferences") << engine::encodePreferences({{"saved", 1}});
    std::ofstream(dir / "player1.data", std::ios::binary) << saveFile;
  };
  writeStore(folder / "recorder", game::encodeSaveFile(kit));
  ProgramRun recorded =
      runWith({"--headless", "--scene", "2", "--frames", "90", "--seed", "4", "--autoplay", "--data-dir",
               (folder / "recorder").string(), "--record", (folder / "input.json").string(), "--report",
               (folder / "first.json").string()});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  nlohmann::json first = readJson(folder / "first.json");
  ASSERT_EQ(first["equipped"]["primary"]["skin"], "gun_rifle_arctic") << "the recorder's own save is worn";
  EXPECT_EQ(readJson(folder / "input.json")["save"], kit) << "the recording keeps the save's text";

  struct Case {
    const char* name;
    std::string playersSave;  // empty: the player has no save yet
  };
  const Case cases[] = {{"a player with no save", ""}, {"a player with the starting kit", starterKit}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::path home = folder / ("home-" + std::to_string(&c - cases));
    if (c.playersSave.empty())
      std::filesystem::create_directories(home / "hardpoint");
    else
      writeStore(home / "hardpoint", c.playersSave);
    ProgramRun replayed = runAsPlayerAt(home, {"--headless", "--replay", (folder / "input.json").string(),
                                               "--report", (folder / "second.json").string()});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    nlohmann::json second = readJson(folder / "second.json");
    EXPECT_EQ(second["equipped"], first["equipped"]);
    EXPECT_EQ(second["stateHash"], first["stateHash"]);
    if (c.playersSave.empty())
      EXPECT_FALSE(std::filesystem::exists(home / "hardpoint" / "player1.data"));
    else
      EXPECT_EQ(fileBytes(home / "hardpoint" / "player1.data"), c.playersSave) << "byte for byte";
  }

  // Named with --data-dir, the folder's own save is worn as it is, and the replay says it differs.
  writeStore(folder / "elsewhere", starterKit);
  ProgramRun elsewhere =
      runWith({"--headless", "--replay", (folder / "input.json").string(), "--data-dir",
               (folder / "elsewhere").string(), "--report", (folder / "third.json").string()});
  ASSERT_EQ(elsewhere.exitCode, 0) << elsewhere.err;
  EXPECT_NE(elsewhere.err.find("another kit"), std::string::npos) << elsewhere.err;
  EXPECT_EQ(readJson(folder / "third.json")["equipped"]["primary"]["skin"], "gun_rifle");
}

// The recorded stored values reach the game through its checked accessors like any others.
TEST(HeadlessRun, ARecordedStageOutOfRangeReadsClampedInTheReplay) {
  TempFolder folder;
  std::ofstream(folder / "replay.json")
      << R"({"format": "hardpoint-input", "version": 1, "seed": 4, "scene": 2,
      "frameTime": 0.016666, "stored": {"Stage": -4}, "frames": [{}, {}, {}]})";
  ProgramRun run = runWith({"--headless", "--replay", (folder / "replay.json").string(), "--report",
                            (folder / "report.json").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("the stored \"Stage\" is -4"), std::string::npos) << run.err;
  EXPECT_EQ(readJson(folder / "report.json")["stage"], 0);
}

// The kept recordings predate the stored values: they replay from the defaults, as they were made.
TEST(HeadlessRun, AKeptRecordingWithoutStoredValuesReplaysFromTheDefaults) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "empty");
  std::filesystem::path replay =
      std::filesystem::path(HARDPOINT_TEST_DATA_DIR) / "replays" / "defusal-walk-right-2s.json";
  ProgramRun scratch =
      runWith({"--headless", "--replay", replay.string(), "--report", (folder / "scratch.json").string()});
  ProgramRun empty = runWith({"--headless", "--replay", replay.string(), "--data-dir",
                              (folder / "empty").string(), "--report", (folder / "empty.json").string()});
  ASSERT_EQ(scratch.exitCode, 0) << scratch.err;
  ASSERT_EQ(empty.exitCode, 0) << empty.err;
  EXPECT_EQ(empty.err.find("not the recording's"), std::string::npos) << empty.err;
  EXPECT_EQ(readJson(folder / "scratch.json")["stateHash"], readJson(folder / "empty.json")["stateHash"]);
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

// Hostile replay files: each is refused before anything runs, with the first bad field named.
TEST(HeadlessRun, AHostileReplayFileIsRefusedBeforeAnythingRuns) {
  TempFolder folder;
  auto recording = [](const std::string& fields, const std::string& frames) {
    return R"({"format": "hardpoint-input", "version": 1, )" + fields + R"(, "frames": [)" + frames + "]}";
  };
  const std::string usual = R"("seed": 3, "scene": 2, "frameTime": 0.016666)";
  const std::string good = recording(usual, R"({"screen": [1280, 720], "move": [1, 0, true]}, {})");
  struct Case {
    const char* name;
    std::string text;
    const char* said;
  };
  const Case cases[] = {
      {"a stick pushed to 1e39", recording(usual, R"({}, {"move": [1e39, 0, true]})"),
       "frames[1].move[0]: 1e+39 is outside [-1.0, 1.0]"},
      {"a number no double holds", recording(usual, R"({"aim": [1e400, 0, true]})"),
       "not a readable recording"},
      {"an infinity", recording(usual, R"({"aim": [Infinity, 0, true]})"), "not a readable recording"},
      {"a screen past any window", recording(usual, R"({"screen": [1e9, 720]})"),
       "frames[0].screen[0]: 1000000000.0 is outside"},
      {"buttons that do not exist", recording(usual, R"({"held": 4294967295})"),
       "frames[0].held: 4294967295"},
      {"a pointer phase past Up", recording(usual, R"({"pointers": [[1, 7, 10, 10]]})"),
       "frames[0].pointers[0][1]: 7 is outside"},
      {"frames of null", recording(usual, "").replace(recording(usual, "").find("[]"), 2, "null"),
       "frames: expected a list, found null"},
      {"frames of {}", recording(usual, "").replace(recording(usual, "").find("[]"), 2, "{}"),
       "frames: expected a list, found {}"},
      {"a frame that is a number", recording(usual, "5"), "frames[0]: expected an object, found 5"},
      {"a flag that is a word", recording(usual, R"({"move": [1, 0, "yes"]})"),
       "frames[0].move[2]: expected true or false"},
      {"a seed in quotes", recording(R"("seed": "3", "scene": 2, "frameTime": 0.016666)", "{}"),
       "seed: expected a whole number"},
      {"a negative seed", recording(R"("seed": -1, "scene": 2, "frameTime": 0.016666)", "{}"),
       "seed: expected a whole number"},
      {"no frame time", recording(R"("seed": 3, "scene": 2)", "{}"), "frameTime: missing"},
      {"a frame time of an hour", recording(R"("seed": 3, "scene": 2, "frameTime": 3600)", "{}"),
       "frameTime: 3600 is outside"},
      {"no frames", R"({"format": "hardpoint-input", "version": 1, )" + usual + "}", "frames: missing"},
      {"a scene the game does not have", recording(R"("seed": 3, "scene": 3, "frameTime": 0.016666)", "{}"),
       "scene: there is no scene 3"},
      {"a stored value past 32 bits", recording(usual + R"(, "stored": {"Stage": 4294967296})", "{}"),
       "stored.Stage: 4294967296 is outside"},
      {"a save that is no save", recording(usual + R"(, "save": "[1, 2]")", "{}"), "save: "},
      {"a save that is not text", recording(usual + R"(, "save": {"itemContainers": []})", "{}"),
       "save: expected the save file's text"},
      {"cut off half-way", good.substr(0, good.size() / 2), "not a readable recording"},
      {"an unknown field of a frame", recording(usual, R"({"jump": 1})"), "frames[0].jump: not a field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(folder / "replay.json") << c.text;
    ProgramRun run =
        runWith({"--headless", "--data-dir", (folder / "data").string(), "--replay",
                 (folder / "replay.json").string(), "--report", (folder / "report.json").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("frames"), std::string::npos) << "nothing ran: " << run.out;
    EXPECT_FALSE(std::filesystem::exists(folder / "report.json"));
  }
  // The good one runs, so the refusals above are the fields' doing.
  std::ofstream(folder / "replay.json") << good;
  ProgramRun run = runWith({"--headless", "--data-dir", (folder / "data").string(), "--replay",
                            (folder / "replay.json").string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("2 frames"), std::string::npos) << run.out;

  // Larger than any recording: refused from its size, before a byte is read (the file is sparse).
  { std::ofstream huge(folder / "huge.json"); }
  std::filesystem::resize_file(folder / "huge.json", 3ull << 30);
  run = runWith(
      {"--headless", "--data-dir", (folder / "data").string(), "--replay", (folder / "huge.json").string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("is larger than"), std::string::npos) << run.err;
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

TEST(WindowRun, EachStartWithoutASeedGrowsOtherRoomsAndTheReportNamesTheSeedPlayed) {
  // Recording, so the window steps at a fixed 1/60 s and the same seed plays the same game.
  auto play = [](const std::vector<std::string>& extra, uint64_t* seed, std::string* state) {
    TempFolder folder;
    std::string report = (folder / "report.json").string();
    std::vector<std::string> args{"--scene",  "2",       "--frames",   "60",
                                  "--size",   "480x270", "--data-dir", folder.path().string(),
                                  "--report", report,    "--record",   (folder / "input.json").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    ProgramRun r = runWith(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json read = readJson(report);
    *seed = read["seed"].get<uint64_t>();
    *state = read["stateHash"].get<std::string>();
    EXPECT_NE(r.out.find("seed " + std::to_string(*seed)), std::string::npos) << r.out;
  };
  uint64_t first = 0, second = 0, again = 0;
  std::string firstState, secondState, againState;
  play({}, &first, &firstState);
  play({}, &second, &secondState);
  EXPECT_NE(first, second);
  EXPECT_NE(firstState, secondState) << "another map";
  EXPECT_NE(first, 1u) << "not the fixed seed of headless runs";
  // The seed named again grows the same rooms: the report's seed is enough to meet that map once more.
  play({"--seed", std::to_string(first)}, &again, &againState);
  EXPECT_EQ(again, first);
  EXPECT_EQ(againState, firstState);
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

// A quit signal (a closed terminal's SIGHUP as much as SIGINT or SIGTERM) stops a run after its frame, and
// its recording and report are still written.
TEST(QuitSignal, KeepsTheRecordingOfAnInterruptedRun) {
  struct Case {
    const char* name;
    int signal;
    bool headless;
    int exitCode;
  };
  const Case cases[] = {
      {"SIGHUP in a window", SIGHUP, false, 0},
      {"SIGTERM in a window", SIGTERM, false, 0},
      {"SIGHUP headless", SIGHUP, true, 128 + SIGHUP},
      {"SIGINT headless", SIGINT, true, 128 + SIGINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::vector<std::string> args{"--frames",   "1000000000",
                                  "--data-dir", folder.path().string(),
                                  "--record",   (folder / "input.json").string(),
                                  "--report",   (folder / "report.json").string()};
    if (c.headless) args.insert(args.begin(), "--headless");
    std::thread sender([signal = c.signal] {
      // Usually mid-run (no run here ends by itself first); a slow start may see it before the first
      // frame, which ends the run as well. Soon enough that a fast headless menu (a few hundred thousand
      // frames a second) has not yet recorded more frames than a replay file may hold.
      std::this_thread::sleep_for(std::chrono::milliseconds(1000));
      ::kill(::getpid(), signal);
    });
    ProgramRun run = runWith(args);
    sender.join();
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    nlohmann::json report = readJson(folder / "report.json");
    int frames = report["frames"].get<int>();
    EXPECT_LT(frames, 1000000000) << "stopped early";
    std::string error;
    auto recording = engine::loadRecording(folder / "input.json", &error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(static_cast<int>(recording->frames.size()), frames);
  }
}

TEST(HeadlessRun, PlacedEmplacementsStandAndAnUnknownOneIsRefusedAlone) {
  TempFolder folder;
  ProgramRun run = runWith({"--headless", "--scene", "1", "--frames", "10", "--data-dir",
                            folder.path().string(), "--report", (folder / "report.json").string(), "--place",
                            "PlayerTurret@2,1", "--place", "NoSuchThing@1,1", "--place", "HealLaser@-2,1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(readJson(folder / "report.json")["emplacements"], 2);
  EXPECT_NE(run.err.find("NoSuchThing"), std::string::npos) << run.err;
}
