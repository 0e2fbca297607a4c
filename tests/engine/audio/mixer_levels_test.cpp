/*
 * Checks the path from a volume in decibels to the samples that come out. Levels are first tested
 * as plain functions, then as mixer parameters that set group volumes, and last by rendering known
 * clips and measuring peaks, single frames and zero crossings. Most of the mixer tests build a new
 * Scene for each case, so volumes and voices from one case can't leak into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/levels.h"
#include "engine/core/scene.h"
#include "tests/engine/audio/audio_test_sounds.h"

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Levels, DecibelsToGain) {
  struct Case {
    float db;
    float gain;
  };
  // Gain is 10 to the power dB / 20, so -6 gives 0.501. It stops growing at 20 dB, where 40 also
  // gives 10, and drops to exact silence at -80, though -79 still gives a trace. NaN counts as
  // silence.
  for (const Case& c : {Case{0, 1}, Case{-6, 0.501f}, Case{-20, 0.1f}, Case{20, 10}, Case{40, 10},
                        Case{-79, 0.000112f}, Case{-80, 0}, Case{-200, 0}, Case{kNaN, 0}}) {
    // The tolerance scales with the gain, so 0.000112 is checked as strictly as 10; the small
    // constant keeps it above zero for the silent cases.
    EXPECT_NEAR(decibelsToGain(c.db), c.gain, c.gain * 0.002f + 1e-7f) << c.db << " dB";
  }
}

TEST(Levels, SoftClipLeavesQuietSamplesAndBendsLoudOnesBelowFullScale) {
  for (float s : {0.0f, 0.3f, -0.5f, kSoftClipKnee}) EXPECT_EQ(softClip(s), s);
  // Starting from the knee, each louder input must give a strictly larger output, so loud samples
  // are squeezed but keep their order.
  float previous = kSoftClipKnee;
  for (float s : {0.81f, 0.9f, 1.0f, 1.5f, 2.0f}) {
    float bent = softClip(s);
    EXPECT_GT(bent, previous) << s;
    EXPECT_LE(bent, 1.0f) << s;
    EXPECT_EQ(softClip(-s), -bent);
    previous = bent;
  }
  // Huge and infinite inputs land exactly on full scale rather than overflowing or turning into
  // NaN.
  EXPECT_EQ(softClip(1e6f), 1.0f);
  EXPECT_EQ(softClip(-std::numeric_limits<float>::infinity()), -1.0f);
  EXPECT_NEAR(softClip(0.801f), 0.801f, 1e-5f) << "no corner at the knee";
}

TEST(MixerParameters, ExposedNamesSetTheirGroupsClampedToTheMixersRange) {
  struct Case {
    std::string parameter;
    float db;
    std::string group;
    float stored;
  };
  for (const Case& c : {Case{"MusicHandler", -6, "Music", -6}, Case{"SfxHandler", 3.5f, "Sfx", 3.5f},
                        Case{"MusicHandler", -200, "Music", -80}, Case{"SfxHandler", 50, "Sfx", 20},
                        Case{"SfxHandler", -80, "Sfx", -80}}) {
    Scene scene;
    AudioMixer& mixer = scene.system<AudioMixer>();
    EXPECT_TRUE(mixer.setFloat(c.parameter, c.db)) << c.parameter;
    // 99 lies outside the range the mixer stores, so a read that wrote nothing would be noticed.
    float read = 99;
    EXPECT_TRUE(mixer.getFloat(c.parameter, read));
    EXPECT_EQ(read, c.stored) << c.parameter << " set to " << c.db;
    float groupDb = 99;
    ASSERT_TRUE(mixer.groups().volume(c.group, groupDb));
    EXPECT_EQ(groupDb, c.stored);
    // Only the named group moved.
    for (int g = 0; g < mixer.groups().count(); ++g) {
      if (mixer.groups().name(g) == c.group) continue;
      ASSERT_TRUE(mixer.groups().volume(mixer.groups().name(g), groupDb));
      EXPECT_EQ(groupDb, 0) << mixer.groups().name(g);
    }
  }
}

TEST(MixerParameters, UnknownNamesAndNaNAreRefusedWithoutEffect) {
  Scene scene;
  AudioMixer& mixer = scene.system<AudioMixer>();
  // Names must match exactly: case and a trailing space count, and a group's own name is not a
  // parameter.
  for (const char* name : {"MasterHandler", "musichandler", "Music", "", "SfxHandler "}) {
    EXPECT_FALSE(mixer.setFloat(name, -30)) << '"' << name << '"';
    // A refused read must leave the caller's variable as it was.
    float untouched = 42;
    EXPECT_FALSE(mixer.getFloat(name, untouched)) << '"' << name << '"';
    EXPECT_EQ(untouched, 42);
  }
  EXPECT_FALSE(mixer.setFloat("MusicHandler", kNaN));
  for (const char* group : {"Master", "Music", "Sfx"}) {
    float db = 99;
    ASSERT_TRUE(mixer.groups().volume(group, db));
    EXPECT_EQ(db, 0) << group;
  }
}

// A voice is scaled by its own group and then by Master, never by a sibling group. With Master and
// Sfx both at -6 dB, 0.25 x 0.501 x 0.501 gives 0.0628, while a voice on Master ignores Music and
// Sfx at -80.
TEST(MixerOutput, ASinesPeakFollowsTheGainsDownItsGroupChain) {
  struct Case {
    const char* voiceGroup;
    float masterDb, musicDb, sfxDb;
    float peak;
  };
  // A 0.25 amplitude sine, so even +6 dB stays under the soft clip's knee.
  const Case cases[] = {
      {"Sfx", 0, 0, 0, 0.25f},        {"Sfx", 0, 0, -6, 0.1253f}, {"Sfx", -6, 0, -6, 0.0628f},
      {"Sfx", 0, 0, 6, 0.4988f},      {"Sfx", 0, 0, -80, 0},      {"Sfx", -80, 0, 0, 0},
      {"Sfx", 0, -80, 0, 0.25f},      {"Music", 0, -80, 0, 0},    {"Music", 0, -20, -80, 0.025f},
      {"Master", 0, -80, -80, 0.25f},
  };
  for (const Case& c : cases) {
    Scene scene;
    AudioMixer& mixer = scene.system<AudioMixer>();
    mixer.groups().setVolume("Master", c.masterDb);
    mixer.setFloat("MusicHandler", c.musicDb);
    mixer.setFloat("SfxHandler", c.sfxDb);
    ASSERT_TRUE(mixer.play(test::sineClip(0.1, 441, 0.25f), {.group = c.voiceGroup}));
    // 2205 frames are half of the clip's 4410 samples, about 22 full periods, so the crest is
    // rendered many times and the clip doesn't end.
    std::vector<float> out = test::renderFrames(mixer, 2205);
    std::string where = std::string(c.voiceGroup) + " with master " + std::to_string(c.masterDb) +
                        ", music " + std::to_string(c.musicDb) + ", sfx " + std::to_string(c.sfxDb);
    EXPECT_NEAR(test::peakOf(out), c.peak, 0.001f) << where;
    for (size_t f = 0; f < out.size(); f += 2) ASSERT_EQ(out[f], out[f + 1]) << "mono plays on both sides";
  }
}

TEST(MixerOutput, ALoudPileStaysWithinFullScale) {
  Scene scene;
  AudioMixer& mixer = scene.system<AudioMixer>();
  mixer.setFloat("SfxHandler", 20);
  // The sines start together and stay in phase, so twelve of them would add up to 12 times full
  // scale even before any group gain.
  for (int i = 0; i < 12; ++i) mixer.play(test::sineClip(0.05, 441, 1.0f));
  std::vector<float> out = test::renderFrames(mixer, 2205);
  EXPECT_LE(test::peakOf(out), 1.0f);
  EXPECT_GT(test::peakOf(out), 0.99f);
  // Needs its own pass, because peakOf skips NaN: std::max keeps the old peak when the comparison
  // with NaN is false.
  for (float s : out) ASSERT_FALSE(std::isnan(s));
}

TEST(MixerOutput, PitchResamplesWithLinearInterpolation) {
  // A quarter speed walks between samples in four even strides. Past the last sample a one-shot leads
  // into silence, a loop back into its first sample.
  struct Case {
    bool loop;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {false,
       {0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.3f, 0.2f, 0.1f, 0, -0.1f, -0.2f, -0.3f, -0.4f, -0.3f, -0.2f, -0.1f,
        0, 0}},
      {true,
       {0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.3f, 0.2f, 0.1f, 0, -0.1f, -0.2f, -0.3f, -0.4f, -0.25f, -0.1f, 0.05f,
        0.2f, 0.25f}},
  };
  // Frame 13 sits at sample position 3.25, a quarter of the way past the last sample, -0.4.
  // Heading for silence gives -0.3; heading for the loop's first sample, 0.2, gives -0.25. The two
  // frames after the sixteenth show the silence or the restart.
  for (const Case& c : cases) {
    Scene scene;
    AudioMixer& mixer = scene.system<AudioMixer>();
    VoiceId voice =
        mixer.play(AudioClip::make("ramp", {0.2f, 0.4f, 0.0f, -0.4f}), {.pitch = 0.25f, .loop = c.loop});
    std::vector<float> out = test::renderFrames(mixer, static_cast<int>(c.expected.size()));
    for (size_t f = 0; f < c.expected.size(); ++f)
      EXPECT_NEAR(out[2 * f], c.expected[f], 1e-6f) << "frame " << f << (c.loop ? " looping" : "");
    EXPECT_EQ(mixer.isPlaying(voice), c.loop) << "16 frames at a quarter speed play the 4 samples out";
  }

  Scene scene;
  AudioMixer& mixer = scene.system<AudioMixer>();
  // Twice as fast is an octave up.
  ASSERT_TRUE(mixer.play(test::sineClip(1, 441), {.pitch = 2}));
  std::vector<float> out = test::renderFrames(mixer, 4410);
  // 4410 frames are a tenth of a second, and 882 Hz makes 88.2 periods in that time. Stride 2
  // reads the left channel only.
  EXPECT_NEAR(test::risingCrossings(out, 0, 0, 2), 88, 1);
}

TEST(MixerOutput, AClipAtAnotherRateIsResampledToTheOutput) {
  Scene scene;
  AudioMixer& mixer = scene.system<AudioMixer>();
  VoiceId voice = mixer.play(test::sineClip(0.5, 441, 0.5f, 22050));
  // 11025 samples at half the output rate fill 22050 frames, so this stops one frame short of the
  // end and the voice must still be playing. The pitch stays at 441 Hz, about 220 periods in half
  // a second.
  std::vector<float> out = test::renderFrames(mixer, 22049);
  EXPECT_NEAR(test::risingCrossings(out, 0, 0, 2), 220, 1);
  EXPECT_TRUE(mixer.isPlaying(voice));
  mixer.advance(1);
  EXPECT_FALSE(mixer.isPlaying(voice)) << "half a second of clip is half a second of output";
}

}  // namespace
}  // namespace engine
