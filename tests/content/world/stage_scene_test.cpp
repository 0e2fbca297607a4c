/*
 * Plays the stages and the main menu through whole game sessions, with input that is scripted,
 * tapped or replayed. A test writes any preferences it needs, starts a scene, then steps it with
 * tick or runHeadless. Results are read from the texts on screen, the session's report and the
 * scene's state hash. A replay has to start from the seed and scene stored with it, or its input
 * would meet a different stage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/scenes/scene_list.h"
#include "engine/core/scene.h"
#include "engine/persist/preferences.h"
#include "engine/runtime/headless_run.h"
#include "engine/runtime/report.h"
#include "engine/runtime/scene_loader.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/visible_texts.h"
#include "game/hazards/breachable.h"
#include "tests/content/world/session_fixture.h"

using namespace engine;
using testing_support::shows;
using testing_support::tap;

namespace {

// Reads the report, so the tests rely on its player fields. The zeros stand where the last test
// here passes the scene index, the frame count and the seed.
Vec2 playerPosition(content::GameSession& session) {
  auto report = session.report().build(session.scene(), 0, 0, 0);
  return {report["player"]["position"][0].get<float>(), report["player"]["position"][1].get<float>()};
}

// The walking tests are about the soldier's pace, not about doors: every door that has appeared is broken
// before the frame, so the walk east is never cut short by the door the first room there may draw.
void openDoors(Scene& scene) {
  for (game::Breachable* door : scene.findAll<game::Breachable>()) door->Breach();
}

}  // namespace

TEST(StageScene, BothModesBuildWithTheirLabels) {
  struct Case {
    int scene;
    // -1 leaves the preference unwritten. The stored number counts from zero and the label from
    // one, so 3 shows as "Stage :4"; zombie mode keeps its own label even with 3 stored.
    int32_t storedStage;
    const char* label;
  };
  for (Case c :
       {Case{content::kDefusalScene, -1, "Stage :1"}, Case{content::kDefusalScene, 0, "Stage :1"},
        Case{content::kDefusalScene, 3, "Stage :4"}, Case{content::kZombieScene, 3, "Zombie Mode"}}) {
    content::GameSession session(testing_support::sessionOptions());
    if (c.storedStage >= 0) session.preferences().setInt("Stage", c.storedStage);
    ASSERT_EQ(session.start(c.scene), c.scene);
    session.scene().tick(1 / 60.0f);
    testing_support::chooseClass(session);
    session.scene().tick(1 / 60.0f);
    EXPECT_TRUE(shows(session.scene(), c.label)) << c.scene << " " << c.storedStage;
    EXPECT_FALSE(shows(session.scene(), "PAUSED")) << "the pause menu starts hidden";
  }
}

TEST(StageScene, TheMovementStickHeldRightForTwoSecondsWalksTwentyUnits) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kDefusalScene);
  Vec2 start = playerPosition(session);
  // The stick is held for frames 0 to 119, two seconds at 60 frames a second, which makes the 100
  // physics steps counted below. The last 30 frames run with it released, so a soldier who kept
  // sliding would overshoot and fail.
  runHeadless(session.scene(), {.frames = 150, .beforeFrame = [](Scene& scene, InputState& in, int frame) {
                                  openDoors(scene);
                                  in.moveAxisActive = frame < 120;
                                  in.moveAxis = frame < 120 ? Vec2{1, 0} : Vec2{};
                                }});
  Vec2 end = playerPosition(session);
  // Speed 10 for 100 physics steps of 0.02 s.
  EXPECT_NEAR(end.x - start.x, 20.0f, 0.05f);
  EXPECT_NEAR(end.y - start.y, 0.0f, 0.01f);
}

TEST(StageScene, TheKeptReplayStillWalksTheSameWay) {
  std::string error;
  auto replay = loadRecording(
      std::filesystem::path(HARDPOINT_TEST_DATA_DIR) / "replays" / "defusal-walk-right-2s.json", &error);
  ASSERT_TRUE(replay) << error;
  uint64_t hashes[2];
  // Each pass plays the recording in a new session and stores its hash through the reference, so
  // the hashes differ if anything besides the seed and the input finds its way into the state.
  for (uint64_t& hash : hashes) {
    content::GameSession session(testing_support::sessionOptions(replay->seed));
    session.start(replay->scene);
    Vec2 start = playerPosition(session);
    // Frame count and frame time come from the recording, because another step length would hold
    // the same input for a different time.
    runHeadless(session.scene(), {.frames = static_cast<int>(replay->frames.size()),
                                  .frameTime = replay->frameTime,
                                  .replay = &*replay,
                                  .beforeFrame = [](Scene& scene, InputState&, int) { openDoors(scene); }});
    EXPECT_NEAR(playerPosition(session).x - start.x, 20.0f, 0.05f);
    hash = session.scene().stateHash();
  }
  EXPECT_EQ(hashes[0], hashes[1]) << "a replay gives the same state every time";
}

TEST(StageScene, TheMenuStartsAStageThroughTheLoadingScreenAndPauseLeavesIt) {
  content::GameSession session(testing_support::sessionOptions());
  session.start(content::kMainMenuScene);
  // One Scene object serves both the menu and the stage: this reference is used across both loads
  // below.
  Scene& scene = session.scene();
  scene.tick(1 / 60.0f);
  EXPECT_TRUE(shows(scene, "NIGHTWATCH GAMES")) << "the maker's tag on the first menu of the run";
  tap(scene, "Tap To Start");  // sends the tag
  tap(scene, "Claim");         // the first run's welcome kit; it passes the intro too
  tap(scene, "Play");
  tap(scene, "Defusal Mode");
  EXPECT_TRUE(shows(scene, "LOADING"));
  // Loading takes a number of frames, so the scene is stepped until the loader reports the stage.
  // The bound of 600 frames, ten seconds, turns a load that never ends into a failed assertion
  // instead of a hang.
  for (int i = 0; i < 600 && session.loader().currentIndex() != content::kDefusalScene; ++i)
    scene.tick(1 / 60.0f);
  ASSERT_EQ(session.loader().currentIndex(), content::kDefusalScene);
  scene.tick(1 / 60.0f);

  scene.input().press(Action::Pause);
  scene.tick(1 / 60.0f);
  EXPECT_EQ(scene.clock().timeScale(), 0.0f);
  EXPECT_TRUE(shows(scene, "PAUSED"));
  tap(scene, "Main Menu");
  for (int i = 0; i < 600 && session.loader().currentIndex() != content::kMainMenuScene; ++i)
    scene.tick(1 / 60.0f);
  EXPECT_EQ(session.loader().currentIndex(), content::kMainMenuScene);
  EXPECT_EQ(scene.clock().timeScale(), 1.0f) << "leaving from the pause menu restores time";
  EXPECT_FALSE(shows(scene, "NIGHTWATCH GAMES")) << "the tag shows once a run";
}

TEST(StageScene, TheMouseTurnsTheSoldierTowardsThePointer) {
  struct Case {
    Vec2 offset;  // from the screen's centre, in pixels (y down)
    // In degrees, anticlockwise from facing up: a pointer to the right gives -90, above gives 0,
    // to the left gives 90.
    float facing;
  };
  for (Case c : {Case{{300, 0}, -90}, Case{{0, -300}, 0}, Case{{-300, 0}, 90}}) {
    content::GameSession session(testing_support::sessionOptions());
    session.start(content::kDefusalScene);
    Scene& scene = session.scene();
    runHeadless(scene, {.frames = 40, .beforeFrame = [&](Scene& s, InputState& in, int) {
                          in.aimPointerActive = true;
                          // The offset counts from the middle of the screen, so the expected
                          // angles assume that the soldier is seen there.
                          in.aimPointerScreen = s.input().screenSize * 0.5f + c.offset;
                        }});
    auto report = session.report().build(scene, 0, 0, 0);
    EXPECT_NEAR(report["player"]["rotation"].get<float>(), c.facing, 1.0f) << c.offset.x << "," << c.offset.y;
  }
}

TEST(StageScene, TheKeptFiringReplayClearsPartOfTheRange) {
  std::string error;
  auto replay = loadRecording(
      std::filesystem::path(HARDPOINT_TEST_DATA_DIR) / "replays" / "defusal-range-fire.json", &error);
  ASSERT_TRUE(replay) << error;
  content::GameSession session(testing_support::sessionOptions(replay->seed));
  session.start(replay->scene);
  auto before = session.report().build(session.scene(), 0, 0, 0);
  runHeadless(session.scene(), {.frames = static_cast<int>(replay->frames.size()),
                                .frameTime = replay->frameTime,
                                .replay = &*replay});
  auto after = session.report().build(session.scene(), 0, 0, 0);
  int dummiesBefore = before["dummiesLeft"].get<int>(), dummiesAfter = after["dummiesLeft"].get<int>();
  // Fixes the starting count, so the next two checks together mean that one to four dummies are
  // left.
  EXPECT_EQ(dummiesBefore, 5);
  EXPECT_LT(dummiesAfter, dummiesBefore) << "aiming at the range and holding fire knocks dummies down";
  EXPECT_GT(dummiesAfter, 0) << "the replay sweeps too quickly to clear them all";
  EXPECT_GT(after["shots"].get<int>(), 30);
  EXPECT_EQ(after["player"]["weapon"], "M4 Carbine") << "the first press drew the first gun";
}

TEST(StageScene, TheReportCountsTheGrownRoomsAndTheStage) {
  struct Case {
    int32_t storedStage;
    int rooms;  // the starting room and the budget
  };
  // Without the starting room, the budget is 5 rooms for stored stage 0 and 10 for stored stage 1.
  for (Case c : {Case{0, 6}, Case{1, 11}}) {
    content::GameSession session(testing_support::sessionOptions(4));
    session.preferences().setInt("Stage", c.storedStage);
    session.start(content::kDefusalScene);
    // Three seconds without any input give the rooms time to grow while the soldier does nothing.
    runHeadless(session.scene(), {.frames = 180});
    auto report = session.report().build(session.scene(), content::kDefusalScene, 180, 4);
    EXPECT_EQ(report["stage"], c.storedStage);
    EXPECT_EQ(report["rooms"], c.rooms) << "stage " << c.storedStage;
    EXPECT_EQ(report["diedenemies"], 0);
  }
}
