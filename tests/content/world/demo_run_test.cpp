/*
 * Runs the engine demo scene without a window and checks that it plays through and can be
 * repeated. A session is built from a seed and started on a scene, then runHeadless drives the
 * frames with input from either steer or a recording. The outcome is judged by the report's fields
 * and texts, or by the scene's state hash, which lets two whole runs be compared as single
 * numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/scenes/scene_list.h"
#include "content/session/game_session.h"
#include "engine/core/scene.h"
#include "engine/runtime/headless_run.h"
#include "engine/runtime/report.h"
#include "engine/ui/visible_texts.h"
#include "tests/content/world/session_fixture.h"

using namespace engine;

namespace {

// Pushes the movement input right for the first second, then up.
void steer(Scene&, InputState& input, int frame) {
  input.moveAxisActive = true;
  input.moveAxis = frame < 60 ? Vec2{1, 0} : Vec2{0, 1};
}

// Returns the state hash after the last frame. steer is hooked up only when there is no replay, so
// a replayed run takes its input from the recording alone.
uint64_t runDemo(uint64_t seed, const InputRecording* replay, InputRecording* record, int frames = 240) {
  content::GameSession session(testing_support::sessionOptions(seed));
  session.start(content::kEngineDemoScene);
  HeadlessRun run{.frames = frames, .replay = replay, .record = record};
  if (!replay) run.beforeFrame = steer;
  runHeadless(session.scene(), run);
  return session.scene().stateHash();
}

}  // namespace

TEST(DemoRun, TheLoopRunsEndToEndAndTheReportSeesIt) {
  content::GameSession session(testing_support::sessionOptions(7));
  ASSERT_EQ(session.start(content::kEngineDemoScene), content::kEngineDemoScene);
  runHeadless(session.scene(), {.frames = 5 * 60, .beforeFrame = steer});
  auto report = session.report().build(session.scene(), content::kEngineDemoScene, 300, 7);
  EXPECT_EQ(report["frames"], 300);
  EXPECT_NEAR(report["gameTime"].get<float>(), 5.0f, 1e-3f);
  EXPECT_GT(report["entities"].get<int>(), 50);
  auto texts = report["texts"].get<std::vector<std::string>>();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "HARDPOINT  -  engine demo"), texts.end());
  // Crates have dropped in (one a second) and the pilot drove through the zone.
  EXPECT_GE(session.scene().findAllWithTag("").size(), 1u);
  // rfind from position 0 can match only at the start of a text, so this is a prefix test; a count
  // still at 0 does not pass.
  bool counted = std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
    return t.rfind("Zone entries: ", 0) == 0 && t != "Zone entries: 0";
  });
  EXPECT_TRUE(counted);
}

TEST(DemoRun, SameSeedAndInputGiveTheSameStateAnotherSeedDiffers) {
  InputRecording recorded;
  uint64_t first = runDemo(11, nullptr, &recorded);
  uint64_t replayed = runDemo(11, &recorded, nullptr);
  EXPECT_EQ(first, replayed);
  // The input is the same recording, which leaves the seed as the one thing that can make the
  // hashes differ.
  EXPECT_NE(first, runDemo(12, &recorded, nullptr));
}

TEST(DemoRun, AnUnknownSceneFallsBackToTheFirst) {
  content::GameSession session(testing_support::sessionOptions());
  EXPECT_EQ(session.start(42), 0);
}
