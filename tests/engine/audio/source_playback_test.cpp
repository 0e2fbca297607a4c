/*
 * These tests follow a source's sound from play to its end and check it in two ways: by frame
 * count, for when it stops, and by the peak of rendered samples, for how loud it is. Advancing the
 * mixer and rendering from it both move the same playback position, so the counts in a test add up
 * across the two. Constant-level clips make loudness plain arithmetic, because simultaneous voices
 * simply sum. Many checks stop one frame before an expected end and then take that last frame,
 * which catches errors of a single frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "tests/engine/audio/audio_test_sounds.h"

namespace engine {
namespace {

// The clip may be null for a source that only plays one-shots. The returned reference is good only
// while the scene keeps the entity.
AudioSource& addSource(Scene& scene, ClipPtr clip, std::string name = "speaker") {
  Entity& e = scene.create(std::move(name));
  AudioSource& source = e.add<AudioSource>();
  source.clip = std::move(clip);
  scene.commit(e);
  return source;
}

// How playback is moved on: the mixer directly, the device pulling samples, or the scene's frames.
enum class Drive { Advance, Render, SceneTicks };

TEST(AudioSourcePlayback, AClipEndsWhenItsLengthOverPitchHasPlayed) {
  struct Case {
    double clipSeconds;
    float pitch;
    int64_t endFrame;  // the first frame count at which it has stopped
  };
  // The end frame is the clip's length in frames over the pitch: 0.5 s is 22050 frames, which at
  // pitch 0.05 takes 441000 and at pitch 2 takes 11025.
  const Case cases[] = {{0.5, 1, 22050},    {0.5, 2, 11025}, {0.5, 0.05f, 441000},
                        {0.5, 0.5f, 44100}, {1.0, 1, 44100}, {1.0, 4, 11025}};
  for (const Case& c : cases) {
    for (Drive drive : {Drive::Advance, Drive::Render, Drive::SceneTicks}) {
      std::string what = std::to_string(c.clipSeconds) + " s at pitch " + std::to_string(c.pitch) +
                         ", drive " + std::to_string(static_cast<int>(drive));
      Scene scene;
      AudioMixer& mixer = scene.system<AudioMixer>();
      AudioSource& source = addSource(scene, test::sineClip(c.clipSeconds));
      source.pitch = c.pitch;
      source.play();
      ASSERT_TRUE(source.isPlaying()) << what;
      auto moveOn = [&](int64_t frames) {
        if (drive == Drive::Advance) mixer.advance(static_cast<int>(frames));
        if (drive == Drive::Render) test::renderFrames(mixer, static_cast<int>(frames));
        if (drive == Drive::SceneTicks) {
          // A tick of 1/60 s is worth 735 frames, so this drive can only reach multiples of that;
          // a new case needs an end frame that divides by 735. A failed assert here leaves the
          // lambda, not the whole test.
          ASSERT_EQ(frames % 735, 0) << what;
          for (int64_t t = 0; t < frames / 735; ++t) scene.tick(1.0f / 60);
        }
      };
      // The smallest step the drive can take. For an end at 22050, ticks stop first at 21315 and
      // the others at 22049.
      const int64_t lastTick = drive == Drive::SceneTicks ? 735 : 1;
      moveOn(c.endFrame - lastTick);
      EXPECT_TRUE(source.isPlaying()) << what << ": still sounding one frame before its end";
      moveOn(lastTick);
      EXPECT_FALSE(source.isPlaying()) << what << ": over at its end";
      EXPECT_EQ(mixer.activeVoices(), 0) << what;
    }
  }
}

TEST(AudioSourcePlayback, PitchAndVolumeChangesApplyToTheSoundAlreadyPlaying) {
  Scene scene;
  AudioMixer& mixer = scene.system<AudioMixer>();
  AudioSource& source = addSource(scene, test::levelClip(1.0, 0.5f));
  source.play();
  EXPECT_FLOAT_EQ(test::peakOf(test::renderFrames(mixer, 100)), 0.5f);
  source.volume = 0.5f;
  EXPECT_FLOAT_EQ(test::peakOf(test::renderFrames(mixer, 100)), 0.25f);
  // Muting silences the output but not the clock: these 100 frames are part of the 300 counted
  // below.
  source.mute = true;
  EXPECT_EQ(test::peakOf(test::renderFrames(mixer, 100)), 0.0f);
  source.mute = false;

  // 300 frames in; the other 43800 samples at double speed take 21900 frames.
  source.pitch = 2;
  mixer.advance(21899);
  EXPECT_TRUE(source.isPlaying());
  mixer.advance(1);
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSourcePlayback, MutedSoundStillEndsOnTime) {
  Scene scene;
  AudioMixer& mixer = scene.system<AudioMixer>();
  AudioSource& source = addSource(scene, test::levelClip(0.5));
  source.mute = true;
  source.play();
  // One frame short of the clip's 22050, so the single advance below must end it.
  EXPECT_EQ(test::peakOf(test::renderFrames(mixer, 22049)), 0.0f);
  EXPECT_TRUE(source.isPlaying());
  mixer.advance(1);
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSourcePlayback, ALoopNeverEndsUntilStopped) {
  Scene scene;
  AudioSource& source = addSource(scene, test::sineClip(0.5));
  source.loop = true;
  source.play();
  for (int t = 0; t < 60 * 20; ++t) {
    scene.tick(1.0f / 60);
    ASSERT_TRUE(source.isPlaying()) << "tick " << t;
  }
  // 1200 ticks of 735 frames are 882000, exactly 40 passes of 22050, so the position is back at
  // the start.
  EXPECT_NEAR(source.time(), 0.0f, 1e-6f) << "twenty seconds is forty whole passes";
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(scene.system<AudioMixer>().activeVoices(), 0);

  // Turning loop off lets the current pass finish.
  source.play();
  // 30000 frames are one full pass and 7950 frames of the second, leaving 14100 until that pass
  // ends.
  scene.system<AudioMixer>().advance(30000);
  source.loop = false;
  scene.system<AudioMixer>().advance(14099);
  EXPECT_TRUE(source.isPlaying());
  scene.system<AudioMixer>().advance(1);
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSourcePlayback, OneShotsOverlapAndTheSourcePlaysUntilTheLastEnds) {
  Scene scene;
  AudioMixer& mixer = scene.system<AudioMixer>();
  // The gun has no clip of its own; each one-shot brings one, so isPlaying here depends on the
  // one-shots alone.
  AudioSource& gun = addSource(scene, nullptr, "gun");
  ClipPtr shot = test::levelClip(0.5, 0.2f);
  gun.playOneShot(shot);
  mixer.advance(11025);
  gun.playOneShot(shot);
  // This rendered frame counts too: the first shot now stands at 11026 and the second at 1, which
  // is why the next advance is 11024 and not 11025.
  EXPECT_NEAR(test::peakOf(test::renderFrames(mixer, 1)), 0.4f, 1e-6f) << "both shots sound at once";
  mixer.advance(11024);  // the first has played its 22050 frames
  EXPECT_EQ(mixer.activeVoices(), 1);
  EXPECT_TRUE(gun.isPlaying());
  // Brings the second shot to 22049 of its 22050 frames.
  mixer.advance(11024);
  EXPECT_TRUE(gun.isPlaying());
  mixer.advance(1);
  EXPECT_FALSE(gun.isPlaying());

  // Restarting the main voice leaves one-shots alone; one-shots scale the source's volume.
  gun.clip = test::levelClip(1.0, 0.2f);
  gun.volume = 0.5f;
  gun.playOneShot(shot, 0.5f);
  gun.play();
  // The second play replaces the main voice instead of adding one, so the count is 2 with the
  // one-shot, not 3.
  gun.play();
  EXPECT_EQ(mixer.activeVoices(), 2);
  // The main voice gives 0.2 * 0.5 = 0.1, and the one-shot is scaled by both the source's volume
  // and its own: 0.2 * 0.5 * 0.5 = 0.05.
  EXPECT_NEAR(test::peakOf(test::renderFrames(mixer, 1)), 0.1f + 0.05f, 1e-6f);
  gun.stop();
  EXPECT_FALSE(gun.isPlaying());
  EXPECT_EQ(mixer.activeVoices(), 0) << "stop ends one-shots too";
}

TEST(AudioSourcePlayback, PauseHoldsEveryVoiceWhereItIs) {
  Scene scene;
  AudioMixer& mixer = scene.system<AudioMixer>();
  AudioSource& source = addSource(scene, test::levelClip(0.5));
  source.play();
  source.playOneShot(test::levelClip(0.5));
  mixer.advance(11025);
  source.pause();
  // A paused source does not count as playing, so isPaused is what tells it from a finished one.
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  EXPECT_EQ(test::peakOf(test::renderFrames(mixer, 1000)), 0.0f);
  // More than enough frames to finish both 0.5 s voices if a pause did not hold them. The position
  // stays at 11025 frames, 0.25 s, so 11025 more remain after unpause.
  mixer.advance(44100);
  EXPECT_FLOAT_EQ(source.time(), 0.25f);
  source.unpause();
  EXPECT_FALSE(source.isPaused());
  mixer.advance(11024);
  EXPECT_TRUE(source.isPlaying());
  mixer.advance(1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(AudioSourcePlayback, GroupsRouteTheSourcesSound) {
  Scene scene;
  AudioMixer& mixer = scene.system<AudioMixer>();
  AudioSource& music = addSource(scene, test::levelClip(1.0, 0.3f), "music");
  music.group = "Music";
  AudioSource& shots = addSource(scene, test::levelClip(1.0, 0.2f), "shots");
  music.play();
  shots.play();
  mixer.setFloat("MusicHandler", -80);
  // The tolerance demands real silence at -80: even a ten-thousandth of the music's 0.3 would add
  // 0.00003 and fail.
  EXPECT_NEAR(test::peakOf(test::renderFrames(mixer, 10)), 0.2f, 1e-6f);
  mixer.setFloat("MusicHandler", 0);
  // The shots source never sets a group, so its going quiet here shows that a source's default
  // group is governed by this parameter.
  mixer.setFloat("SfxHandler", -80);
  EXPECT_NEAR(test::peakOf(test::renderFrames(mixer, 10)), 0.3f, 1e-6f);

  AudioSource& stray = addSource(scene, test::levelClip(1.0, 0.1f), "stray");
  stray.group = "Ambience";
  testing::internal::CaptureStderr();
  // Played twice inside the capture, to show that the unknown group is reported once and not on
  // every play.
  stray.play();
  stray.play();
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("\"Ambience\""), std::string::npos) << log;
  // The first newline must also be the last character, which means exactly one line was written.
  EXPECT_EQ(log.find('\n'), log.size() - 1) << "one message: " << log;
  // Music at 0.3 plus the stray at 0.1; the shots are still held silent.
  EXPECT_NEAR(test::peakOf(test::renderFrames(mixer, 10)), 0.4f, 1e-6f)
      << "an unknown group plays through Master";
}

TEST(AudioSourcePlayback, HeadlessFramesAndADevicePullingSamplesHearTheSame) {
  auto start = [](Scene& scene) {
    // The loop is 16317 frames long and a pitch of 0.7 steps between samples, so 73500 frames wrap
    // it three times at positions that are not whole. Any difference in how the two paths step
    // would show.
    AudioSource& source = addSource(scene, test::sineClip(0.37, 330, 0.6f));
    source.loop = true;
    source.pitch = 0.7f;
    source.play();
    return Ref<AudioSource>(source);
  };
  Scene headless;
  Scene device;
  AudioMixer& pulled = device.system<AudioMixer>();
  pulled.setDeviceDriven(true);
  Ref<AudioSource> a = start(headless);
  Ref<AudioSource> b = start(device);
  for (int t = 0; t < 100; ++t) {
    // A paused game still hears real time.
    if (t == 40) headless.clock().setTimeScale(0), device.clock().setTimeScale(0);
    headless.tick(1.0f / 60);
    device.tick(1.0f / 60);
    // The only thing that moves this mixer, since its scene's ticks do not when it is device
    // driven.
    test::renderFrames(pulled, 735);  // the app queuing what the frame took
  }
  EXPECT_EQ(headless.system<AudioMixer>().framesPlayed(), 100 * 735);
  EXPECT_EQ(pulled.framesPlayed(), 100 * 735);
  EXPECT_GT(a->time(), 0.0f);
  EXPECT_EQ(a->time(), b->time());
  // The headless mixer has only been advanced until now; its first rendered samples must match
  // those of a mixer that rendered all along.
  std::vector<float> heard = test::renderFrames(headless.system<AudioMixer>(), 512);
  EXPECT_EQ(heard, test::renderFrames(pulled, 512));
  EXPECT_GT(test::peakOf(heard), 0.5f);
}

}  // namespace
}  // namespace engine
