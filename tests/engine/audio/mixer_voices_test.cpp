/*
 * These tests pin down how the mixer hands out its fixed number of voices and how it counts time.
 * Voice tests start clips, move the mixer on by exact frame counts and then ask by id which sounds
 * still play. Clock tests feed it seconds instead, directly or through scene ticks, and compare
 * the total of frames played. A mixer belongs to its scene, so a fresh scene gives each case a
 * count that starts at zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/scene.h"
#include "tests/engine/audio/audio_test_sounds.h"

namespace engine {
namespace {

TEST(MixerVoices, WhenFullTheOldestOneShotIsStolen) {
  Scene scene;
  AudioMixer& mixer = scene.system<AudioMixer>();
  ClipPtr shot = test::levelClip(1.0);
  std::vector<VoiceId> shots;
  for (int i = 0; i < AudioMixer::kMaxVoices; ++i) {
    shots.push_back(mixer.play(shot));
    // Starts each shot 10 frames after the one before, so there is a single oldest voice for the
    // steals below to pick.
    mixer.advance(10);
  }
  ASSERT_EQ(mixer.activeVoices(), AudioMixer::kMaxVoices);

  // A free slot is used before anything is stolen.
  mixer.stop(shots[5]);
  // This voice is now the youngest, so the next two steals must still fall on shots[0] and then
  // shots[1].
  VoiceId intoTheGap = mixer.play(shot);
  EXPECT_TRUE(mixer.isPlaying(intoTheGap));
  EXPECT_TRUE(mixer.isPlaying(shots[0]));

  VoiceId late = mixer.play(shot);
  EXPECT_TRUE(mixer.isPlaying(late));
  EXPECT_FALSE(mixer.isPlaying(shots[0])) << "the oldest went";
  EXPECT_NE(late, shots[0]) << "a stolen slot's old id must not name the new voice";
  VoiceId later = mixer.play(shot);
  EXPECT_FALSE(mixer.isPlaying(shots[1]));
  EXPECT_TRUE(mixer.isPlaying(later));
  for (int i = 2; i < AudioMixer::kMaxVoices; ++i) {
    if (i == 5) continue;
    EXPECT_TRUE(mixer.isPlaying(shots[i])) << i;
  }
  EXPECT_EQ(mixer.activeVoices(), AudioMixer::kMaxVoices);
}

TEST(MixerVoices, LoopsAreNeverStolen) {
  Scene scene;
  AudioMixer& mixer = scene.system<AudioMixer>();
  ClipPtr music = test::levelClip(0.5);
  std::vector<VoiceId> loops;
  // Stops one short of the limit, leaving a single slot for the one-shot that the next loop has to
  // push out.
  for (int i = 0; i + 1 < AudioMixer::kMaxVoices; ++i) loops.push_back(mixer.play(music, {.loop = true}));
  VoiceId shot = mixer.play(test::levelClip(0.2));
  VoiceId another = mixer.play(music, {.loop = true});
  EXPECT_FALSE(mixer.isPlaying(shot)) << "the only one-shot made room";
  EXPECT_TRUE(mixer.isPlaying(another));

  EXPECT_FALSE(mixer.play(test::levelClip(0.2))) << "nothing left to steal: the new sound is dropped";
  EXPECT_EQ(mixer.activeVoices(), AudioMixer::kMaxVoices);
  for (VoiceId loop : loops) EXPECT_TRUE(mixer.isPlaying(loop));
}

TEST(MixerVoices, ALoopPlaysOnUntilStopped) {
  Scene scene;
  AudioMixer& mixer = scene.system<AudioMixer>();
  VoiceId loop = mixer.play(test::levelClip(0.5), {.loop = true});
  for (int second = 0; second < 30; ++second) {
    // 44107 frames are two passes of the 22050-frame loop plus 7, so each step wraps twice and
    // ends 7 frames further on. After 30 steps the position is 210 frames, about 0.00476 s.
    mixer.advance(44100 + 7);
    ASSERT_TRUE(mixer.isPlaying(loop)) << second;
    ASSERT_LT(mixer.timeOf(loop), 0.5);
  }
  EXPECT_NEAR(mixer.timeOf(loop), (30 * (44100 + 7) % 22050) / 44100.0, 1e-9);
  mixer.stop(loop);
  EXPECT_FALSE(mixer.isPlaying(loop));
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(MixerVoices, EmptyOrNullClipsPlayNothing) {
  Scene scene;
  AudioMixer& mixer = scene.system<AudioMixer>();
  EXPECT_FALSE(mixer.play(nullptr));
  EXPECT_FALSE(mixer.play(AudioClip::make("empty", {})));
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(MixerClock, RealTimeIsCountedInWholeFramesWithoutDrift) {
  struct Case {
    int fps;
    int ticks;
    int64_t frames;
  };
  // The totals are fps-exact: at 144 fps a tick is worth 306.25 frames, so 4 ticks must give 1225.
  // Dropping the quarter each time would give 1224.
  for (const Case& c : {Case{60, 3600, 3600 * 735}, Case{144, 4, 1225}, Case{144, 1440, 441000},
                        Case{50, 100, 88200}, Case{30, 900, 900 * 1470}, Case{120, 2, 735}}) {
    Scene scene;
    AudioMixer& mixer = scene.system<AudioMixer>();
    const float dt = 1.0f / static_cast<float>(c.fps);
    int64_t before = 0;
    for (int t = 0; t < c.ticks; ++t) {
      mixer.advanceSeconds(dt);
      int64_t step = mixer.framesPlayed() - before;
      before = mixer.framesPlayed();
      // Integer division gives the floor, so a tick may play that many frames or one more: 306 or
      // 307 at 144 fps, 367 or 368 at 120.
      ASSERT_LE(step, 44100 / c.fps + 1) << c.fps << " fps, tick " << t;
      ASSERT_GE(step, 44100 / c.fps) << c.fps << " fps, tick " << t;
    }
    EXPECT_EQ(mixer.framesPlayed(), c.frames) << c.fps << " fps";
  }
}

TEST(MixerClock, SceneFramesAdvanceByRealTimeEvenWhilePaused) {
  struct Case {
    float timeScale;
    bool deviceDriven;
    int64_t framesAfterSecond;
  };
  for (const Case& c :
       {Case{1, false, 44100}, Case{0, false, 44100}, Case{0.25f, false, 44100}, Case{1, true, 0}}) {
    Scene scene;
    AudioMixer& mixer = scene.system<AudioMixer>();
    // With a device driving, scene ticks must leave the count alone, as the device's own pulls
    // move it; otherwise the same second would be counted twice.
    mixer.setDeviceDriven(c.deviceDriven);
    scene.clock().setTimeScale(c.timeScale);
    for (int t = 0; t < 60; ++t) scene.tick(1.0f / 60);
    EXPECT_EQ(mixer.framesPlayed(), c.framesAfterSecond)
        << "scale " << c.timeScale << ", device " << c.deviceDriven;
  }
}

}  // namespace
}  // namespace engine
