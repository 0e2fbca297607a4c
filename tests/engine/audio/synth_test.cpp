/*
 * These tests measure synthesised sound by its properties instead of comparing it with stored
 * samples. Pitch is read by counting rising zero crossings, loudness by the peak, and duty or
 * noise rate by counting samples. Tones are generated first, then the envelope, filters and mixing
 * work on the plain vector of samples, and makeClip turns the result into a clip. Tolerances allow
 * for a cycle cut off at the edge of a window.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/audio/audio_test_sounds.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

TEST(Synth, OscillatorsRunAtTheirFrequencyAndAmplitude) {
  struct Case {
    Waveform waveform;
    float hz;
  };
  // 441 Hz gives a cycle of exactly 100 samples, while 1000 Hz gives 44.1, so there the phase has
  // to carry its fraction from cycle to cycle to stay within one crossing.
  for (const Case& c : {Case{Waveform::Sine, 441}, Case{Waveform::Square, 441}, Case{Waveform::Saw, 441},
                        Case{Waveform::Sine, 1000}, Case{Waveform::Square, 60}}) {
    std::vector<float> sound =
        tone({.waveform = c.waveform, .seconds = 1, .startHz = c.hz, .amplitude = 0.5f}, kRate);
    ASSERT_EQ(sound.size(), static_cast<size_t>(kRate));
    EXPECT_NEAR(test::risingCrossings(sound), c.hz, 1) << static_cast<int>(c.waveform) << " at " << c.hz;
    EXPECT_NEAR(peakOf(sound), 0.5f, 0.01f);
  }
}

TEST(Synth, SquareSpendsItsDutyHigh) {
  for (float duty : {0.5f, 0.25f, 0.125f}) {
    std::vector<float> sound =
        tone({.waveform = Waveform::Square, .seconds = 1, .startHz = 100, .duty = duty});
    double high = 0;
    for (float s : sound) high += s > 0 ? 1 : 0;
    EXPECT_NEAR(high / sound.size(), duty, 0.01) << duty;
  }
}

TEST(Synth, SweepsGlideOnARatioScale) {
  // 200 Hz to 800 Hz over a second on a ratio scale passes 200 * 3 / ln 4 = 433 cycles (a straight-line
  // glide would pass 500), starting near 214 Hz and ending near 746 Hz in the first and last tenths.
  std::vector<float> sound = tone({.seconds = 1, .startHz = 200, .endHz = 800}, kRate);
  EXPECT_NEAR(test::risingCrossings(sound), 433, 2);
  // The total alone would not show the shape of the glide. A straight line would pass 23 cycles in
  // the first tenth and 77 in the last, both outside these limits.
  EXPECT_NEAR(test::risingCrossings(sound, 0, kRate / 10), 21.4, 1.5);
  EXPECT_NEAR(test::risingCrossings(sound, kRate - kRate / 10, kRate), 74.6, 1.5);
}

TEST(Synth, NoiseIsRepeatableBySeedAndHeldAtItsRate) {
  // For noise, startHz is how often a new random value is drawn, not a pitch; the rumble below
  // draws 100 a second and holds each one in between.
  ToneDef hiss{.waveform = Waveform::Noise, .seconds = 0.5f, .startHz = 44100, .amplitude = 0.8f, .seed = 9};
  std::vector<float> a = tone(hiss);
  EXPECT_EQ(a, tone(hiss));
  hiss.seed = 10;
  EXPECT_NE(a, tone(hiss));
  EXPECT_LE(peakOf(a), 0.8f);
  EXPECT_GT(peakOf(a), 0.7f);

  std::vector<float> rumble = tone({.waveform = Waveform::Noise, .seconds = 1, .startHz = 100, .seed = 3});
  int changes = 0;
  for (size_t i = 1; i < rumble.size(); ++i) changes += rumble[i] != rumble[i - 1] ? 1 : 0;
  // A hundred held values meet at 99 joins, so the count may be one below the rate.
  EXPECT_NEAR(changes, 100, 1);
}

TEST(Synth, EnvelopeShapesAttackDecaySustainAndRelease) {
  // With a constant input of 1, the output is the envelope itself and can be read off at any
  // moment.
  std::vector<float> sound(kRate, 1.0f);  // one second at full level
  applyEnvelope(sound, {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f}, kRate);
  struct Point {
    double seconds;
    float level;
  };
  // Between the corners the level is a straight line: 0.15 s is halfway down from 1 to 0.5, so
  // 0.75. The release takes the last 0.2 s, so 0.9 s is halfway from 0.5 to 0.
  for (const Point& p : {Point{0, 0}, Point{0.05, 0.5f}, Point{0.1, 1}, Point{0.15, 0.75f}, Point{0.5, 0.5f},
                         Point{0.9, 0.25f}}) {
    EXPECT_NEAR(sound[static_cast<size_t>(p.seconds * kRate)], p.level, 0.001f) << "at " << p.seconds << " s";
  }
  EXPECT_EQ(sound.back(), 0.0f) << "a release that does not end at zero clicks";
}

TEST(Synth, OnePoleFiltersPassOneSideOfTheCutoff) {
  struct Case {
    bool lowPass;
    float toneHz;
    float minPeak, maxPeak;
  };
  // A one-pole filter at 500 Hz: 100 Hz is 0.2 of the cutoff, 8 kHz sixteen times it.
  for (const Case& c : {Case{true, 100, 0.95f, 1.0f}, Case{true, 8000, 0.0f, 0.08f},
                        Case{false, 8000, 0.95f, 1.0f}, Case{false, 100, 0.15f, 0.25f}}) {
    std::vector<float> sound = tone({.seconds = 0.5f, .startHz = c.toneHz}, kRate);
    if (c.lowPass) {
      lowPass(sound, 500, kRate);
    } else {
      highPass(sound, 500, kRate);
    }
    // Drops the first quarter second, so the filter's response to the sudden start of the tone
    // does not count towards the peak.
    std::vector<float> settled(sound.begin() + kRate / 4, sound.end());
    float peak = peakOf(settled);
    EXPECT_GE(peak, c.minPeak) << (c.lowPass ? "low" : "high") << "-pass of " << c.toneHz << " Hz";
    EXPECT_LE(peak, c.maxPeak) << (c.lowPass ? "low" : "high") << "-pass of " << c.toneHz << " Hz";
  }
}

TEST(Synth, LayersMixAndNormaliseIntoAClip) {
  std::vector<float> mix{0.1f, 0.1f};
  mixInto(mix, {0.2f, 0.2f, 0.2f}, 0.5f, 1);
  // The layer is halved to 0.1 and laid in from index 1: it overlaps one existing sample, giving
  // 0.2, and the mix grows from two samples to four.
  EXPECT_EQ(mix, (std::vector<float>{0.1f, 0.2f, 0.1f, 0.1f}));

  ClipPtr clip = makeClip("Boom", mix, 0.8f, 22050);
  EXPECT_EQ(clip->name(), "Boom");
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_FLOAT_EQ(peakOf(clip->samples()), 0.8f);
  // The mix peaks at 0.2, so reaching 0.8 multiplies everything by 4 and the first sample goes
  // from 0.1 to 0.4.
  EXPECT_FLOAT_EQ(clip->samples()[0], 0.4f);

  std::vector<float> silence(10, 0.0f);
  // Silence has a peak of zero and so no factor that could raise it; it has to come back unchanged
  // rather than as the result of a division by zero.
  normalise(silence);
  EXPECT_EQ(peakOf(silence), 0.0f);
  EXPECT_EQ(makeClip("Raw", {0.1f, 2.0f}, 0)->samples()[1], 2.0f) << "peak 0 keeps the mix as it is";
}

}  // namespace
}  // namespace engine
