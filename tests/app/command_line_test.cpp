// The command line: what it accepts, and what the runs it starts leave behind.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/run_plan.h"

using namespace app;

namespace {

// Puts a program name in front, as argv[0] is never an option, so each test lists only what a user
// would type. The list is taken by value, so the insertion leaves the caller's copy alone, which
// matters to tables whose args are also used in failure messages.
CommandLine parse(std::vector<const char*> args) {
  args.insert(args.begin(), "hardpoint");
  // The size is read after the insertion, so the count covers the program name: parse({}) passes
  // 1, not 0.
  return parseCommandLine(static_cast<int>(args.size()), args.data());
}

}  // namespace

TEST(ScreenSizeOption, ReadsWidthByHeight) {
  struct Case {
    const char* text;
    std::optional<ScreenSize> expected;
  };
  // An upper-case X separates as well as a lower-case one, and a screen may be taller than wide.
  // The refusals are of two kinds: text that is not exactly two whole numbers, such as
  // "1280x720x3" or "12a0x720", and well-formed sizes outside the accepted range, such as "8x8"
  // and "99999x720".
  const Case cases[] = {
      {"1280x720", ScreenSize{1280, 720}},
      {"800X600", ScreenSize{800, 600}},
      {"720x1280", ScreenSize{720, 1280}},
      {"1280", std::nullopt},
      {"x720", std::nullopt},
      {"1280x", std::nullopt},
      {"1280x720x3", std::nullopt},
      {"-5x720", std::nullopt},
      {"8x8", std::nullopt},
      {"99999x720", std::nullopt},
      {"12a0x720", std::nullopt},
      {"", std::nullopt},
  };
  // The quotes make the empty case visible in a failure message.
  for (const Case& c : cases) EXPECT_EQ(parseScreenSize(c.text), c.expected) << '"' << c.text << '"';
}

TEST(CommandLineOptions, EveryOptionIsRead) {
  // All options go into one call, so this also shows that each takes exactly its own arguments:
  // --headless and --autoplay must leave the next word alone, while --scene must swallow the "2".
  CommandLine line =
      parse({"--headless", "--scene",    "2",        "--frames", "30",     "--seed",       "99",
             "--autoplay", "--data-dir", "/tmp/d",   "--report", "r.json", "--screenshot", "s.png",
             "--record",   "in.json",    "--replay", "old.json", "--size", "640x360",      "--touch-mouse"});
  // An assertion, not an expectation: the next line dereferences the optional, so the test has to
  // end here if parsing failed.
  ASSERT_TRUE(line.options);
  const ProgramOptions& o = *line.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, 2);
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.seed, 99u);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.reportFile, "r.json");
  EXPECT_EQ(o.screenshotFile, "s.png");
  EXPECT_EQ(o.recordFile, "in.json");
  EXPECT_EQ(o.replayFile, "old.json");
  EXPECT_EQ(o.size, (ScreenSize{640, 360}));
  EXPECT_TRUE(o.touchMouse);

  // With no arguments the parse still succeeds, and what was not named stays unset. combinePlan
  // needs that to tell a value the user chose from one it may take from a replay or a default.
  CommandLine bare = parse({});
  ASSERT_TRUE(bare.options);
  EXPECT_FALSE(bare.options->headless);
  EXPECT_FALSE(bare.options->touchMouse) << "the mouse is a mouse unless asked";
  EXPECT_FALSE(bare.options->scene || bare.options->frames || bare.options->seed || bare.options->size);
}

TEST(CommandLineOptions, NonsenseStopsWithAnErrorAndHelpStopsCleanly) {
  struct Case {
    std::vector<const char*> args;
    bool fails;
  };
  // Only --help ends with exit code 0. Scene 3 falls in the gap between 2 and 9, so a check
  // against the highest index alone would let it through. 18446744073709551616 is 2^64, one more
  // than a 64-bit seed can hold, and "1e3" and "+7" show that a seed is plain digits only.
  const Case cases[] = {
      {{"--help"}, false},
      {{"--frames", "0"}, true},
      {{"--frames", "ten"}, true},
      {{"--scene", "-1"}, true},
      {{"--size", "huge"}, true},
      {{"--no-such-option"}, true},
      {{"--seed"}, true},
      {{"stray"}, true},
      // Indices with no scene, seeds a 64-bit seed cannot hold: refused, never wrapped or replaced.
      {{"--scene", "3"}, true},
      {{"--scene", "1000"}, true},
      {{"--scene", "1.5"}, true},
      {{"--seed", "-1"}, true},
      {{"--seed", "18446744073709551616"}, true},
      {{"--seed", "1e3"}, true},
      {{"--seed", "+7"}, true},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    CommandLine line = parse(c.args);
    // Either stream may carry the message, so the two are joined. Fetching them also ends both
    // captures, which must happen before the next case starts new ones, as gtest allows one
    // capture per stream at a time.
    std::string said = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    // Missing options mean that no run may start; the exit code then tells a request for help from
    // a mistake.
    EXPECT_FALSE(line.options) << c.args[0];
    EXPECT_EQ(line.exitCode != 0, c.fails) << c.args[0];
    EXPECT_FALSE(said.empty()) << c.args[0] << ": says why";
  }
}

TEST(CommandLineOptions, TheEdgesOfSceneAndSeedAreTaken) {
  // The largest scene index and 2^64 - 1, the largest seed: one more on the seed is refused in the
  // test above.
  CommandLine line = parse({"--scene", "9", "--seed", "18446744073709551615"});
  ASSERT_TRUE(line.options);
  EXPECT_EQ(line.options->scene, 9);
  EXPECT_EQ(line.options->seed, 18446744073709551615u);
  // Zero is a real scene and a real seed, so it must come through as a named value and not be
  // taken for an option left out.
  line = parse({"--scene", "0", "--seed", "0"});
  ASSERT_TRUE(line.options);
  EXPECT_EQ(line.options->scene, 0);
  EXPECT_EQ(line.options->seed, 0u);
}

TEST(CommandLineOptions, HelpListsEveryScene) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  CommandLine line = parse({"--help"});
  std::string said = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(line.exitCode, 0);
  // The needles hold the index, two spaces and the name, so a change to the layout of the help
  // text fails here as well as a missing scene.
  for (const char* scene : {"0  MainMenu", "1  ZombieMode", "2  DefusalMode", "9  EngineDemo"})
    EXPECT_NE(said.find(scene), std::string::npos) << scene << " in:\n" << said;
  EXPECT_NE(said.find("--touch-mouse"), std::string::npos) << said;
  ::testing::internal::CaptureStderr();
  // Run for its message alone, so the result is dropped. Only stderr is captured this time, which
  // pins the refusal to that stream.
  parse({"--scene", "3"});
  std::string refusal = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(refusal.find("the scenes are 0 MainMenu, 1 ZombieMode, 2 DefusalMode, 9 EngineDemo"),
            std::string::npos)
      << refusal;
}

TEST(RunPlanning, AReplaySuppliesWhatTheCommandLineLeavesOut) {
  constexpr uint64_t kWindowSeed = 0x5eed5eed;
  // Each value differs from what a run without a replay would get (scene 0, 1/60 s a frame, seed 1
  // or kWindowSeed), so a plan that took one from the wrong source shows up.
  engine::InputRecording replay{.seed = 42, .scene = 2, .frameTime = 1.0f / 30.0f};
  // The recording's length is the run's length: 90 frames here become plan.frames unless --frames
  // says otherwise.
  replay.frames.resize(90);
  struct Case {
    const char* name;
    std::vector<const char*> args;
    bool withReplay;
    uint64_t seed;
    int scene;
    std::optional<int> frames;
    float frameTime;
  };
  // The order of precedence is command line, then replay, then default. With the replay, "--frames
  // 10" gives 10 frames but keeps seed 42 and scene 2. With nothing to draw on, a window runs
  // without a frame limit on the seed handed in, while a headless run gets seed 1 and a fixed
  // number of frames, so it repeats exactly.
  const Case cases[] = {
      {"window, nothing given: a seed of its own", {}, false, kWindowSeed, 0, std::nullopt, 1.0f / 60.0f},
      {"window, seed named", {"--seed", "5"}, false, 5, 0, std::nullopt, 1.0f / 60.0f},
      {"window recording: a seed of its own",
       {"--record", "r.json"},
       false,
       kWindowSeed,
       0,
       std::nullopt,
       1.0f / 60.0f},
      {"headless, nothing given", {"--headless"}, false, 1, 0, kDefaultHeadlessFrames, 1.0f / 60.0f},
      {"all from the replay", {"--headless"}, true, 42, 2, 90, 1.0f / 30.0f},
      {"seed and scene named", {"--seed", "5", "--scene", "1"}, true, 5, 1, 90, 1.0f / 30.0f},
      {"frames named", {"--frames", "10"}, true, 42, 2, 10, 1.0f / 30.0f},
      {"window replay: the recording's seed", {}, true, 42, 2, 90, 1.0f / 30.0f},
  };
  for (const Case& c : cases) {
    CommandLine line = parse(c.args);
    ASSERT_TRUE(line.options) << c.name;
    // No case names --data-dir, so the "/data" passed here is what each plan must end up with.
    RunPlan plan =
        combinePlan(*line.options, c.withReplay ? std::optional(replay) : std::nullopt, "/data", kWindowSeed);
    EXPECT_EQ(plan.seed, c.seed) << c.name;
    EXPECT_EQ(plan.scene, c.scene) << c.name;
    EXPECT_EQ(plan.frames, c.frames) << c.name;
    EXPECT_FLOAT_EQ(plan.frameTime, c.frameTime) << c.name;
    EXPECT_EQ(plan.replay.has_value(), c.withReplay) << c.name;
    EXPECT_EQ(plan.dataDir, "/data") << c.name;
  }
}

TEST(CommandLineOptions, PlacementsAreANameAndTwoNumbers) {
  struct Case {
    const char* text;
    std::optional<Placement> expected;
  };
  // A name, an @ and exactly two finite numbers. "inf" is refused although ordinary float parsing
  // would read it, since no entity can stand at infinity.
  const Case cases[] = {
      {"PlayerTurret@2,-1.5", Placement{"PlayerTurret", {2, -1.5f}}},
      {"HealLaser@0,0", Placement{"HealLaser", {0, 0}}},
      {"@1,2", std::nullopt},
      {"PlayerTurret", std::nullopt},
      {"PlayerTurret@2", std::nullopt},
      {"PlayerTurret@2,", std::nullopt},
      {"PlayerTurret@x,1", std::nullopt},
      {"PlayerTurret@1,2,3", std::nullopt},
      {"PlayerTurret@inf,1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parsePlacement(c.text), c.expected) << c.text;
  // The option may be repeated: each use adds a placement and none replaces the one before.
  CommandLine line = parse({"--place", "PlayerTurret@2,1", "--place", "DamageLaser@-2,1"});
  ASSERT_TRUE(line.options);
  EXPECT_EQ(line.options->placements.size(), 2u);
  EXPECT_FALSE(parse({"--place", "nonsense"}).options) << "a bad placement stops the program";
}

TEST(RunPlanning, EveryFreshSeedIsANewOne) {
  std::set<uint64_t> seeds;
  // The set drops duplicates, so 64 entries after 64 insertions mean that no seed came twice.
  for (int i = 0; i < 64; ++i) seeds.insert(freshSeed());
  EXPECT_EQ(seeds.size(), 64u);
  // A headless run with no seed named uses 1, so a window that drew 1 would look like such a run.
  EXPECT_FALSE(seeds.contains(1)) << "not the headless default";
}
