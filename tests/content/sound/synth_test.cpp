/*
 * Tests the building blocks of the synthesiser by feeding them known signals and measuring what
 * comes out. Oscillators and noise are judged by zero crossings, range and mean, filters by the
 * gain they give a steady sine, envelopes by comparison with their formulas, and effects by their
 * answer to a single impulse or a sweep of inputs. Most of these objects carry state from sample
 * to sample, so each must be stepped once per sample, in order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/sound/synth/effects.h"
#include "content/sound/synth/envelope.h"
#include "content/sound/synth/filter.h"
#include "content/sound/synth/noise.h"
#include "content/sound/synth/oscillator.h"
#include "content/sound/synth/signal.h"

using namespace content::synth;

namespace {

// A plain wave rises through zero once per cycle, so over one second the count is its frequency. A
// signal that starts at zero gets no crossing for its first sample.
int risingZeroCrossings(const Samples& s) {
  int count = 0;
  for (size_t i = 1; i < s.size(); ++i) count += s[i - 1] < 0 && s[i] >= 0;
  return count;
}

Samples sine(float hz, float seconds) {
  Samples s = silence(seconds);
  Oscillator osc(Wave::Sine);
  for (float& v : s) v = osc.next(hz);
  return s;
}

// Measures from the given index to the end, which lets a caller leave out a filter's settling
// time; the index must lie below s.size().
float rms(const Samples& s, size_t from = 0) {
  double sum = 0;
  for (size_t i = from; i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / (s.size() - from)));
}

}  // namespace

TEST(Oscillator, EveryWaveRunsAtItsFrequencyWithinUnitRange) {
  for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
    for (float hz : {55.0f, 440.0f, 3520.0f}) {
      SCOPED_TRACE(testing::Message() << "wave " << static_cast<int>(wave) << " at " << hz << " Hz");
      Oscillator osc(wave, 0.25f);  // off the edges, so a crossing is not counted at the very start
      Samples s = silence(1.0f);
      for (float& v : s) v = osc.next(hz);
      // The tolerance leaves room for a cycle cut short at either end of the second.
      EXPECT_NEAR(risingZeroCrossings(s), hz, 1.5f);
      float peak = 0;
      double sum = 0;
      for (float v : s) peak = std::max(peak, std::abs(v)), sum += v;
      EXPECT_GT(peak, 0.8f);   // a band-limited saw high up loses the tip of its ramp
      EXPECT_LT(peak, 1.25f);  // band-limited edges overshoot a little, never far
      EXPECT_NEAR(sum / s.size(), 0.0, 0.01);
    }
  }
}

TEST(Oscillator, FastSineFollowsTheLibrarySine) {
  for (float cycles = -3.0f; cycles <= 3.0f; cycles += 0.001f) {
    ASSERT_NEAR(sineOfCycles(cycles), std::sin(kTwoPi * cycles), 1e-5f) << cycles;
  }
}

struct FilterCase {
  std::string name;
  std::function<float(float)> make;  // returns a process function bound to a fresh filter
  float hz;
  float minDb, maxDb;
};

TEST(Filters, PassAndStopTheirBands) {
  // The filter is copied into the closure, and mutable lets process() update that copy, so the
  // state lives as long as the returned function.
  auto fresh = [](auto filter) { return [filter](float x) mutable { return filter.process(x); }; };
  auto svf = [](float hz, float q, int output) {
    Svf f;
    f.set(hz, q);
    return [f, output](float x) mutable {
      const Svf::Out out = f.process(x);
      return output == 0 ? out.low : output == 1 ? out.band : out.high;
    };
  };
  auto onePole = [](bool high) {
    return
        [pole = OnePole(1000), high](float x) mutable { return high ? pole.highpass(x) : pole.lowpass(x); };
  };
  // Each entry is a factory and not a filter, so every expectation starts on a new one and no
  // state leaks from one frequency to the next.
  const std::vector<std::pair<std::string, std::function<std::function<float(float)>()>>> filters = {
      {"biquad low 1k", [&] { return fresh(Biquad::lowpass(1000)); }},
      {"biquad high 1k", [&] { return fresh(Biquad::highpass(1000)); }},
      {"biquad band 1k", [&] { return fresh(Biquad::bandpass(1000, 2)); }},
      {"biquad peak 1k +12", [&] { return fresh(Biquad::peaking(1000, 1, 12)); }},
      {"svf low 1k", [&] { return svf(1000, 0.707f, 0); }},
      {"svf band 1k", [&] { return svf(1000, 2, 1); }},
      {"svf high 1k", [&] { return svf(1000, 0.707f, 2); }},
      {"one-pole low 1k", [&] { return onePole(false); }},
      {"one-pole high 1k", [&] { return onePole(true); }},
  };
  struct Expect {
    std::string filter;
    float hz, minDb, maxDb;
  };
  // Limits are gains in dB. A floor of -200 leaves in effect just the upper limit to meet. A
  // decade past its cutoff a second-order filter loses about 40 dB and a one-pole about 20, hence
  // the limits of -35 and -15.
  const std::vector<Expect> expectations = {
      {"biquad low 1k", 100, -0.5f, 0.5f},   {"biquad low 1k", 10000, -200, -35},
      {"biquad high 1k", 100, -200, -35},    {"biquad high 1k", 10000, -0.5f, 0.5f},
      {"biquad band 1k", 1000, -0.5f, 0.5f}, {"biquad band 1k", 100, -200, -15},
      {"biquad band 1k", 10000, -200, -15},  {"biquad peak 1k +12", 1000, 11, 13},
      {"biquad peak 1k +12", 100, -0.5f, 1}, {"svf low 1k", 100, -0.5f, 0.5f},
      {"svf low 1k", 10000, -200, -35},      {"svf band 1k", 1000, -0.5f, 0.5f},
      {"svf band 1k", 10000, -200, -15},     {"svf high 1k", 100, -200, -35},
      {"svf high 1k", 10000, -0.5f, 0.5f},   {"one-pole low 1k", 100, -0.5f, 0.1f},
      {"one-pole low 1k", 10000, -200, -15}, {"one-pole high 1k", 100, -200, -15},
  };
  for (const Expect& e : expectations) {
    SCOPED_TRACE(e.filter + " at " + std::to_string(e.hz) + " Hz");
    auto found =
        std::find_if(filters.begin(), filters.end(), [&](const auto& f) { return f.first == e.filter; });
    ASSERT_NE(found, filters.end());
    auto process = found->second();
    const Samples in = sine(e.hz, 0.5f);
    Samples out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = process(in[i]);
    // Only the second half is measured, so the filter's response to the sudden start of the sine
    // does not count.
    const size_t settled = in.size() / 2;
    const float gainDb = 20 * std::log10(rms(out, settled) / rms(in, settled));
    EXPECT_GE(gainDb, e.minDb);
    EXPECT_LE(gainDb, e.maxDb);
  }
}

TEST(Noise, IsRepeatablePerSeedAndDiffersBetweenSeeds) {
  Noise a(7), b(7), c(8);
  int same = 0;
  for (int i = 0; i < 1000; ++i) {
    const float x = a.white();
    ASSERT_EQ(x, b.white());
    // Equal values from different seeds can turn up by chance, so a few are allowed.
    same += x == c.white();
    ASSERT_GE(x, -1.0f);
    ASSERT_LT(x, 1.0f);
  }
  EXPECT_LT(same, 5);
}

TEST(Noise, ColoursDarkenFromWhiteToPinkToBrown) {
  Noise noise(3);
  Samples white = silence(1), pink = silence(1), brown = silence(1);
  for (float& v : white) v = noise.white();
  for (float& v : pink) v = noise.pink();
  for (float& v : brown) v = noise.brown();
  // Crossings stand in for brightness: the more the low frequencies dominate, the less often the
  // signal changes sign.
  const int w = risingZeroCrossings(white), p = risingZeroCrossings(pink), b = risingZeroCrossings(brown);
  EXPECT_GT(w, 2 * p);
  EXPECT_GT(p, 2 * b);
  for (const Samples* s : {&pink, &brown}) {
    double sum = 0;
    for (float v : *s) {
      ASSERT_LT(std::abs(v), 1.5f);
      sum += v;
    }
    EXPECT_NEAR(sum / s->size(), 0.0, 0.1);  // leaky, so it wanders but does not drift away
  }
}

TEST(Envelopes, SampleSteppedFormsFollowTheirFormulas) {
  const Adsr shape{.attack = 0.01f, .decay = 0.05f, .sustain = 0.6f, .release = 0.2f};
  const int held = sampleCount(0.3f);
  AdsrPlayer player(shape, held);
  EXPECT_EQ(player.length(), held + sampleCount(0.2f));
  Strike strike(0.002f, 0.1f);
  Decay decay(0.1f);
  // Each next() moves on by one sample, so all three are called once per pass to stay level with
  // t. The extra call after the loop asks for the sample just past the release.
  for (int n = 0; n < player.length(); ++n) {
    const float t = secondsAt(n);
    ASSERT_NEAR(player.next(), shape.at(t, secondsAt(held)), 0.01f) << n;
    ASSERT_NEAR(strike.next(), strikeAt(t, 0.002f, 0.1f), 0.01f) << n;
    ASSERT_NEAR(decay.next(), decayAt(t, 0.1f), 0.001f) << n;
  }
  EXPECT_EQ(player.next(), 0.0f) << "a released note ends on silence";
}

TEST(Signal, FadesLandOnZero) {
  Samples s(1000, 0.8f);
  fadeIn(s, 0.002f);
  fadeOut(s, 0.005f);
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_EQ(s.back(), 0.0f);
  // The fades cover about 88 samples at the start and 220 at the end, so the middle must keep its
  // level.
  EXPECT_FLOAT_EQ(s[500], 0.8f);
  for (size_t i = 1; i < 100; ++i) ASSERT_GE(s[i], s[i - 1]);
}

TEST(Signal, ClosingALoopRemovesTheSeam) {
  // 100.37 cycles: cut straight, the end would jump back to the start's phase.
  const float loopSeconds = 100.37f / 441;
  for (Crossfade shape : {Crossfade::Linear, Crossfade::EqualPower}) {
    // The extra 0.05 s is material for the crossfade; closeLoop() uses it up, and the result is as
    // long as the straight cut.
    Samples s = sine(441, loopSeconds + 0.05f);
    Samples cut(s.begin(), s.begin() + sampleCount(loopSeconds));
    const float cutJump = std::abs(cut.back() - cut.front());
    closeLoop(s, 0.05f, shape);
    ASSERT_EQ(s.size(), cut.size());
    const float largestStep = kTwoPi * 441 / kSampleRate;  // of a unit sine at 441 Hz
    // The cut ends about 0.37 into a cycle, where the sine is still near 0.7, while its largest
    // step is about 0.063. The jump is thus far above the limit, which shows that the closing did
    // the work.
    EXPECT_GT(cutJump, 3 * largestStep);
    EXPECT_LE(std::abs(s.back() - s.front()), largestStep * 1.01f);
  }
}

TEST(Effects, EchoRepeatsAfterItsDelayAndFadesAway) {
  Echo echo(100, 0.5f, 20000);
  std::vector<float> out;
  for (int i = 0; i < 1000; ++i) out.push_back(echo.process(i == 0 ? 1.0f : 0.0f));
  // Even sample 0, where the impulse goes in, must be silent: process() returns only the echo,
  // without the input.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(out[i], 0.0f);
  EXPECT_GT(out[100], 0.5f);
  float late = 0;
  for (int i = 900; i < 1000; ++i) late = std::max(late, std::abs(out[i]));
  EXPECT_LT(late, out[100] * 0.1f);
}

TEST(Effects, RoomTailRingsThenDies) {
  Room room(0.8f, 0.3f);
  Samples tail = silence(4);
  for (size_t i = 0; i < tail.size(); ++i) tail[i] = room.process(i == 0 ? 1.0f : 0.0f);
  // Compares the first second of the tail with the last, which must be at least 40 dB quieter.
  const size_t quarter = tail.size() / 4;
  const float early = rms(Samples(tail.begin(), tail.begin() + quarter));
  const float late = rms(Samples(tail.end() - quarter, tail.end()));
  EXPECT_GT(early, 0.0f);
  EXPECT_LT(late, early * 0.01f);
  for (float v : tail) ASSERT_TRUE(std::isfinite(v));
}

// Holds two forms of the same curve together: the Saturator object may stray from saturate() by 3%
// of the curve's height. Both map 1 to 1 whatever the drive.
TEST(Effects, SaturationIsOddMonotonicAndBounded) {
  for (float drive : {0.5f, 1.5f, 4.0f}) {
    const Saturator curve(drive);
    EXPECT_NEAR(curve(1), 1.0f, 1e-5f);
    EXPECT_NEAR(saturate(1, drive), 1.0f, 1e-5f);
    float previous = curve(-10);
    for (float x = -10; x <= 10; x += 0.01f) {
      ASSERT_NEAR(curve(x), -curve(-x), 1e-5f);
      // The small slack absorbs rounding where the curve is almost flat.
      ASSERT_GE(curve(x), previous - 1e-6f);
      ASSERT_LE(std::abs(curve(x)), std::abs(saturate(10, drive)) * 1.03f);
      ASSERT_NEAR(curve(x), saturate(x, drive), 0.03f * std::max(1.0f, std::abs(saturate(10, drive))));
      previous = curve(x);
    }
  }
}
