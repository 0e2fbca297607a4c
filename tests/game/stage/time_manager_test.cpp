/*
 * Plays a stage frame by frame to pin down how slow motion starts, runs out and is undone. Each
 * test builds a SlowMotionStage, calls StopTime and advances 0.02 s frames, checking clock, effect
 * and pitches together through expectSlow and expectNormal. The wait is counted in scaled time, so
 * whatever changes the time scale, such as a pause or another wait ending, also changes how long
 * the rest takes. The last test leaves the stage in the middle of a wait and checks the clock the
 * next scene gets.
 */
#include <gtest/gtest.h>

#include "game/stage/time_manager.h"
#include "tests/game/stage_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

// A stage with slow motion and three sounds: an effect, the music (tagged "Audio") and an effect whose
// authored pitch is not 1.
struct SlowMotionStage : StageFixture {
  engine::EntityRef effect;
  engine::Ref<TimeManager> time;
  engine::Ref<engine::AudioSource> shot, music, odd;

  // Everything is wired before start(), which commits the entities made by extra(); the effect
  // joins as a child of the time manager's entity. The one frame at the end runs before any test
  // looks at the stage.
  SlowMotionStage() {
    engine::Entity& holder = extra("time manager");
    time = holder.add<TimeManager>();
    effect = scene.create("slow motion effect", {}, 0, holder.ref()).ref();
    time.get()->slowmotionefeect = effect;
    shot = extra("shot").add<engine::AudioSource>();
    engine::Entity& m = extra("music");
    m.setTag("Audio");
    music = m.add<engine::AudioSource>();
    // Neither 1 nor 0.05, so any write to the music's pitch, slowing or restoring, would show.
    music.get()->pitch = 0.9f;
    odd = extra("odd").add<engine::AudioSource>();
    odd.get()->pitch = 1.5f;
    start();
    frames(1);
  }

  // Pitches are set to the time scale, not multiplied by it: the odd sound would otherwise read
  // 1.5 * 0.05 = 0.075. The step shrinks with the scale, 0.02 * 0.05 = 0.001, so a slow frame
  // still covers one step.
  void expectSlow(const char* when) {
    EXPECT_FLOAT_EQ(scene.clock().timeScale(), 0.05f) << when;
    EXPECT_FLOAT_EQ(scene.clock().stepLength(), 0.001f) << when;
    EXPECT_TRUE(shown(effect)) << when;
    EXPECT_FLOAT_EQ(shot.get()->pitch, 0.05f) << when;
    EXPECT_FLOAT_EQ(odd.get()->pitch, 0.05f) << when;
    EXPECT_FLOAT_EQ(music.get()->pitch, 0.9f) << when;
  }
  void expectNormal(const char* when) {
    EXPECT_FLOAT_EQ(scene.clock().timeScale(), 1) << when;
    EXPECT_FLOAT_EQ(scene.clock().stepLength(), 0.02f) << when;
    EXPECT_FALSE(shown(effect)) << when;
    EXPECT_FLOAT_EQ(shot.get()->pitch, 1) << when;
    EXPECT_FLOAT_EQ(odd.get()->pitch, 1) << when << ": the authored pitch is not restored";
    EXPECT_FLOAT_EQ(music.get()->pitch, 0.9f) << when;
  }
};

}  // namespace

TEST(SlowMotion, TheEffectIsHiddenUntilSlowMotion) {
  SlowMotionStage s;
  EXPECT_FALSE(s.shown(s.effect));
  EXPECT_FLOAT_EQ(s.shot.get()->pitch, 1);
}

TEST(SlowMotion, OneSecondAsksForTwoSecondsOfRealTimeAtOneTwentiethSpeed) {
  SlowMotionStage s;
  s.time.get()->StopTime(1);
  s.expectSlow("at once");
  s.frames(99);  // 1.98 s of real time, 0.099 scaled
  s.expectSlow("just before the end");
  s.frames(1);
  s.expectNormal("after 2 s of real time");
}

TEST(SlowMotion, ZeroLengthEndsOnTheNextFrame) {
  SlowMotionStage s;
  // Even a zero wait applies the slow state in full; it ends on a frame, not inside the call.
  s.time.get()->StopTime(0);
  s.expectSlow("at once");
  s.frames(1);
  s.expectNormal("next frame");
}

TEST(SlowMotion, TheFirstOfTwoToEndRestoresTimeAndTheSecondRestoresItAgain) {
  SlowMotionStage s;
  s.time.get()->StopTime(1);
  s.frames(50);  // halfway: 0.05 scaled s
  s.time.get()->StopTime(1);
  s.expectSlow("second started");
  s.frames(50);
  s.expectNormal("the first ended although the second still waits");
  // A value neither state uses, so the second ending is seen to write the pitches again.
  s.odd.get()->pitch = 0.7f;
  s.frames(2);  // the second still has 0.05 scaled s to go, 2.5 frames at normal speed
  EXPECT_FLOAT_EQ(s.odd.get()->pitch, 0.7f);
  s.frames(1);
  s.expectNormal("the second ended");
}

TEST(SlowMotion, PausingHaltsTheWaitAndResumingRunsTheRestAtNormalSpeed) {
  SlowMotionStage s;
  s.time.get()->StopTime(1);
  s.frames(50);
  s.controller().OpenPauseMenu();
  // Ten seconds of real time at scale 0 add nothing to the wait, so 0.05 scaled s remain.
  s.frames(500);
  EXPECT_EQ(s.scene.clock().timeScale(), 0);
  EXPECT_TRUE(s.shown(s.effect));

  s.controller().ClosePauseMenu();
  EXPECT_EQ(s.scene.clock().timeScale(), 1);
  EXPECT_FLOAT_EQ(s.scene.clock().stepLength(), 0.001f) << "resuming leaves the slow step";
  EXPECT_FLOAT_EQ(s.shot.get()->pitch, 0.05f) << "and the slow pitch";
  s.frames(2);  // 0.04 of the 0.05 scaled s left
  EXPECT_TRUE(s.shown(s.effect));
  s.frames(1);
  s.expectNormal("the rest of the wait passed twenty times faster");
}

TEST(SlowMotion, ASoundStartedDuringSlowMotionKeepsItsPitchUntilTheEnd) {
  SlowMotionStage s;
  s.time.get()->StopTime(1);
  s.frames(10);
  engine::Entity& late = s.scene.create("late sound");
  engine::Ref<engine::AudioSource> source = late.add<engine::AudioSource>();
  source.get()->pitch = 1.3f;
  // start() has already run, so this entity needs its own commit.
  s.scene.commit(late);
  s.frames(10);
  EXPECT_FLOAT_EQ(source.get()->pitch, 1.3f);
  // 120 frames in all, past the 100 the wait takes; the end resets sounds that joined after the
  // start too.
  s.frames(100);
  EXPECT_FLOAT_EQ(source.get()->pitch, 1);
}

TEST(SlowMotion, LeavingTheStageInSlowMotionBringsNormalTimeToTheNextScene) {
  enum class Way { MainMenuButton, NextStageButton, PausedThenMainMenu, LoadWithoutAButton };
  struct Case {
    const char* name;
    Way way;
    const char* marker;
  };
  const Case cases[] = {
      {"the main menu button", Way::MainMenuButton, "menu marker"},
      {"the next stage button", Way::NextStageButton, "next stage marker"},
      {"paused, then the main menu", Way::PausedThenMainMenu, "menu marker"},
      {"a load that no button started", Way::LoadWithoutAButton, "next stage marker"},
  };
  for (const Case& c : cases) {
    SlowMotionStage s;
    // Long enough not to run out at slow speed: 10 scaled s, or 10,000 frames at 0.001 each.
    s.time.get()->StopTime(100);
    s.frames(2);
    switch (c.way) {
      case Way::MainMenuButton:
        s.controller().BacKtoMainMenu();
        break;
      case Way::NextStageButton:
        s.controller().LoadLevel(2);
        break;
      case Way::PausedThenMainMenu:
        s.controller().OpenPauseMenu();
        s.frames(2);
        s.controller().BacKtoMainMenu();
        break;
      case Way::LoadWithoutAButton:
        // Goes straight to the loader, so nothing in the stage controller's button methods can
        // reset the clock.
        s.scene.system<engine::SceneLoader>().loadAsync(2);
        break;
    }
    // The cap turns a load that never finishes into a failed assertion instead of an endless loop.
    for (int i = 0; i < 600 && s.entitiesNamed(c.marker) == 0; ++i) s.frames(1);
    ASSERT_EQ(s.entitiesNamed(c.marker), 1) << c.name;
    EXPECT_FALSE(s.time) << c.name << ": the stage is gone";
    EXPECT_FLOAT_EQ(s.scene.clock().timeScale(), 1) << c.name;
    EXPECT_FLOAT_EQ(s.scene.clock().stepLength(), 0.02f) << c.name;
  }
}
