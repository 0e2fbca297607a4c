/*
 * Checks how clips are measured, stored and looked up, and what a failed lookup does. The library
 * hands out an id for each new name and keeps it when the sound is replaced. Lookups that miss
 * return null and write one line to stderr, so those tests capture stderr around the calls and
 * count its lines. The last test follows a missing clip through an AudioSource to the mixer's
 * output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "tests/engine/audio/audio_test_sounds.h"

namespace engine {
namespace {

int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The same length comes from different rates: 22050 samples at 44100 and 11025 at 22050 both last
// half a second. An empty clip has length zero.
TEST(AudioClip, LengthIsSamplesOverRate) {
  struct Case {
    size_t samples;
    int rate;
    double seconds;
  };
  for (const Case& c :
       {Case{22050, 44100, 0.5}, Case{11025, 22050, 0.5}, Case{48000, 48000, 1.0}, Case{0, 44100, 0.0}}) {
    AudioClip clip("c", std::vector<float>(c.samples, 0.1f), c.rate);
    EXPECT_DOUBLE_EQ(clip.length(), c.seconds) << c.samples << " at " << c.rate;
    EXPECT_EQ(clip.frameCount(), static_cast<int64_t>(c.samples));
  }
}

TEST(AudioClipLibrary, FindsClipsByNameAndByStableId) {
  AudioClipLibrary library;
  AudioClipId shotId = library.add(AudioClip::make("Shot", {0.1f, 0.2f}));
  AudioClipId stepId = library.add(AudioClip::make("Footstep", {0.3f}));
  EXPECT_EQ(shotId.value, 1u);
  EXPECT_EQ(stepId.value, 2u);
  EXPECT_EQ(library.idOf("Footstep"), stepId);
  EXPECT_EQ(library.get(stepId), library.get("Footstep"));
  EXPECT_EQ(library.get(shotId)->samples(), (std::vector<float>{0.1f, 0.2f}));
  // Names come back in the order they were added, not sorted.
  EXPECT_EQ(library.names(), (std::vector<std::string>{"Shot", "Footstep"}));

  // Regenerating a sound under the same name swaps it in and keeps its id.
  AudioClipId again = library.add(AudioClip::make("Shot", {0.5f}));
  EXPECT_EQ(again, shotId);
  EXPECT_EQ(library.get("Shot")->samples(), std::vector<float>{0.5f});
  EXPECT_EQ(library.size(), 2u);

  // A null clip gets an id that tests false and takes up no entry.
  EXPECT_FALSE(library.add(nullptr));
  EXPECT_EQ(library.size(), 2u);
}

TEST(AudioClipLibrary, AMissingClipIsReportedOnceAndGivesNothing) {
  AudioClipLibrary library;
  library.add(AudioClip::make("Shot", {0.1f}));

  testing::internal::CaptureStderr();
  // Only one clip was added, so id 7 was never handed out. The second request must return null
  // without another line.
  EXPECT_EQ(library.get(AudioClipId{7}), nullptr);
  EXPECT_EQ(library.get(AudioClipId{7}), nullptr);
  std::string byId = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lineCount(byId), 1) << byId;
  EXPECT_NE(byId.find("7"), std::string::npos) << byId;

  testing::internal::CaptureStderr();
  EXPECT_EQ(library.get("Explosion"), nullptr);
  EXPECT_EQ(library.get("Explosion"), nullptr);
  EXPECT_FALSE(library.contains("Explosion"));  // asking quietly adds nothing
  std::string byName = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lineCount(byName), 1) << byName;
  EXPECT_NE(byName.find("\"Explosion\""), std::string::npos) << byName;
}

TEST(AudioClipLibrary, ASourceGivenAMissingClipPlaysNothing) {
  Scene scene;
  AudioClipLibrary& library = scene.system<AudioClipLibrary>();
  Entity& e = scene.create("crate");
  AudioSource& source = e.add<AudioSource>();
  scene.commit(e);

  testing::internal::CaptureStderr();
  source.clip = library.get("Missing");
  source.play();
  source.playOneShot(library.get("Missing"));
  std::string log = testing::internal::GetCapturedStderr();
  // Two lookups of the same name and two attempts to play null leave just the one line from the
  // first lookup.
  EXPECT_EQ(lineCount(log), 1) << log;
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(scene.system<AudioMixer>().activeVoices(), 0);
  std::vector<float> out = test::renderFrames(scene.system<AudioMixer>(), 64);
  // renderFrames fills its buffer with 123 first, so a zero peak shows that the mixer really wrote
  // silence.
  EXPECT_EQ(test::peakOf(out), 0.0f);
}

}  // namespace
}  // namespace engine
