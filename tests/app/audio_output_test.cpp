// The sound device: the mixer feeds it a bounded queue, and without one the game still hears sounds end.
#include "app/audio_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "sdl_test_env.h"

using namespace app;
using namespace app::testing;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The sample count assumes 44100 per second, so 0.25 seconds gives 11025 samples. Starting
// playback is left to the caller.
engine::AudioSource& clipPlayer(engine::Scene& scene, double seconds) {
  engine::Entity& e = scene.create("speaker");
  auto& source = e.add<engine::AudioSource>();
  source.clip =
      engine::AudioClip::make("beep", std::vector<float>(static_cast<size_t>(seconds * 44100), 0.25f));
  scene.commit(e);
  return source;
}

}  // namespace

TEST(AudioQueue, TopsUpToAboutEightyMillisecondsAndNeverBeyond) {
  struct Case {
    int queued;
    int rate;
    int expected;
  };
  // The target is rate * 0.08: 3528 frames at 44100 and 3840 at 48000. With 1000 queued, 2528 are
  // missing; a queue at or over the target gets 0, and -5 counts as empty, giving 3528 and not
  // 3533.
  const Case cases[] = {
      {0, 44100, 3528},  {1000, 44100, 2528}, {3528, 44100, 0},   {100000, 44100, 0},
      {-5, 44100, 3528}, {0, 48000, 3840},    {3000, 48000, 840},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(framesToQueue(c.queued, c.rate), c.expected) << c.queued << " queued at " << c.rate;
    // The ceiling here is a tenth of a second, looser than the target. The max lets the 100000
    // case pass, which starts over the ceiling and must merely not grow.
    EXPECT_LE(c.queued + framesToQueue(c.queued, c.rate), std::max(c.queued, static_cast<int>(c.rate * 0.1)));
  }
}

TEST(AudioDevice, WithTheDummyDriverTheGamePlaysSilentlyAndClipsStillEnd) {
  useDummyDrivers();
  engine::Scene scene;
  auto& mixer = scene.system<engine::AudioMixer>();
  ::testing::internal::CaptureStderr();
  AudioOutput output(mixer);
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(output.playing());
  EXPECT_FALSE(mixer.deviceDriven()) << "the mixer keeps its own clock";
  EXPECT_NE(said.find("silently"), std::string::npos) << said;

  engine::AudioSource& source = clipPlayer(scene, 0.25);
  source.play();
  int frames = 0;
  // The cap of 120 frames, two seconds, ends the loop even if the clip never does.
  for (; frames < 120 && source.isPlaying(); ++frames) {
    scene.tick(kFrame);
    output.pump(mixer);
  }
  EXPECT_FALSE(source.isPlaying());
  // A quarter of a second is 15 frames; the clip ends on the frame that passes it.
  EXPECT_GE(frames, 14);
  EXPECT_LE(frames, 17);
}

TEST(AudioDevice, ARealDeviceIsFedFromTheMixerWithABoundedQueue) {
  // SDL's disk driver is a real device that writes to a file, so the queue is exercised without a sound card.
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "audio already started with another driver";
  TempFolder folder;
  // SDL reads these variables when audio starts, so they are set before AudioOutput is built.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (folder / "sound.raw").c_str(), 1);
  {
    engine::Scene scene;
    auto& mixer = scene.system<engine::AudioMixer>();
    AudioOutput output(mixer);
    if (!output.playing()) {
      // The skip returns from the test at once, so the dummy drivers are restored here too.
      useDummyDrivers();
      GTEST_SKIP() << "this SDL has no disk audio driver";
    }
    EXPECT_TRUE(mixer.deviceDriven());
    // Five seconds outlast the 30 frames below, which cover half a second, so the source must
    // still be playing at the end.
    engine::AudioSource& source = clipPlayer(scene, 5);
    source.play();
    int limit = static_cast<int>(mixer.outputRate() * kQueueSeconds);
    for (int frame = 0; frame < 30; ++frame) {
      scene.tick(kFrame);
      output.pump(mixer);
      // Checked right after each pump, when the queue has just been topped up.
      EXPECT_LE(output.queuedFrames(), limit) << "frame " << frame;
    }
    EXPECT_GT(mixer.framesPlayed(), 0) << "the device pulled sound from the mixer";
    EXPECT_TRUE(source.isPlaying());
  }
  useDummyDrivers();
}
